/*
 * Writes one badge design as a PNG for each listed size and as a single SVG, in the icon theme's
 * folders. Both kinds go through draw_scaled, so each size is drawn afresh from the vector design
 * instead of being resized from a bitmap.
 */
#include "art/app_icons.h"

#include <cairo-svg.h>

#include <filesystem>
#include <stdexcept>

#include "art/canvas.h"
#include "art/interface_pictures.h"

namespace brakmor::art {

namespace {

namespace fs = std::filesystem;

// cop.ico's own size: the badge's units.
constexpr double kDesignSize = 32;
constexpr int kSvgSize = 256;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// At size 256 the scale is 256 / 32 = 8.
void draw_scaled(cairo_t* cr, double size) {
  cairo_scale(cr, size / kDesignSize, size / kDesignSize);
  draw_icon_badge(cr, kDesignSize, kDesignSize);
}

void write_svg(const fs::path& path) {
  CairoSurfacePtr surface(cairo_svg_surface_create(path.c_str(), kSvgSize, kSvgSize));
  cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  {
    // The inner block destroys the context before the surface is finished.
    CairoContextPtr cr(cairo_create(surface.get()));
    draw_scaled(cr.get(), kSvgSize);
  }
  // Finishing writes out what is still pending, so the status is read only afterwards: a failed
  // write shows up there.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path.string() + ": " + cairo_status_to_string(cairo_surface_status(surface.get())));
}

}  // namespace

std::span<const int> app_icon_sizes() { return kSizes; }

void write_app_icons(const std::string& dir) {
  const fs::path theme = fs::path(dir) / "hicolor";
  for (int size : kSizes) {
    const fs::path folder = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(folder);
    Canvas c(size, size);
    draw_scaled(c.cr(), size);
    c.save_png((folder / "brakmor.png").string());
  }
  const fs::path scalable = theme / "scalable" / "apps";
  fs::create_directories(scalable);
  write_svg(scalable / "brakmor.svg");
}

}  // namespace brakmor::art
