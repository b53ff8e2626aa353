/*
 * Wraps a cairo image surface and its context, and saves the result as PNG or JPEG. Drawing
 * happens through the context; reading goes straight to the pixel memory, so the readers flush the
 * surface first. Cairo keeps colour multiplied by alpha: the PNG path undoes this through argb,
 * while the JPEG path uses the stored values as they are. Failures to create or save throw
 * std::runtime_error.
 */
#include "art/canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/sdl_handles.h"

namespace brakmor::art {

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb shade(Rgb c, double factor) {
  if (factor <= 1.0) return {c.r * factor, c.g * factor, c.b * factor};
  return mix(c, {1, 1, 1}, std::min(1.0, factor - 1.0));
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
  // Cairo reports failure through an object in an error state, not a null pointer, so both are
  // asked for their status.
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS || cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo could not make a canvas");
}

// There is no range check: x and y must lie inside the picture.
unsigned Canvas::argb(int x, int y) const {
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  const unsigned px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  const unsigned a = px >> 24;
  if (a == 0) return 0;
  // Cairo stores premultiplied colour; undo it so callers see the plain colour.
  auto un = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
  // The division rounds to nearest: with alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 =
  // 128.
  return (a << 24) | (un((px >> 16) & 255) << 16) | (un((px >> 8) & 255) << 8) | un(px & 255);
}

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// The order of the members matters, as info is made from png. The destructor also copes with
// either being null.
struct PngWriter {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// libpng reports failures by a long jump, so nothing here may need destroying on the way out.
bool write_rgba_rows(FILE* file, int width, int height, const std::vector<png_bytep>& rows) {
  PngWriter w;
  // A later libpng failure jumps back to here and returns false. The writer is built before the
  // jump point, so its destructor still frees both structures.
  if (!w.info || setjmp(png_jmpbuf(w.png))) return false;
  png_init_io(w.png, file);
  // Unfiltered rows with light compression decode about twice as fast as libpng's defaults, for
  // files hardly any larger: the game reads over a hundred of these when it starts.
  png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(w.png, 3);
  png_set_IHDR(w.png, w.info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w.png, w.info);
  png_write_image(w.png, const_cast<png_bytepp>(rows.data()));
  png_write_end(w.png, nullptr);
  return true;
}

}  // namespace

void Canvas::save_png(const std::string& path) const {
  cairo_surface_flush(surface_.get());
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width_) * height_ * 4);
  std::vector<png_bytep> rows(height_);
  for (int y = 0; y < height_; ++y) {
    // The row pointers point into rgba, which must not be resized from here on.
    rows[y] = rgba.data() + static_cast<std::size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const unsigned px = argb(x, y);
      unsigned char* out = rows[y] + x * 4;
      out[0] = (px >> 16) & 255;
      out[1] = (px >> 8) & 255;
      out[2] = px & 255;
      out[3] = px >> 24;
    }
  }
  // The file and the buffers are owned out here, so a jump inside write_rgba_rows skips none of
  // their destructors.
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file || !write_rgba_rows(file.get(), width_, height_, rows)) throw std::runtime_error("cannot write " + path);
}

void Canvas::save_jpg(const std::string& path, int quality) const {
  cairo_surface_flush(surface_.get());
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) throw std::runtime_error(SDL_GetError());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  for (int y = 0; y < height_; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + y * stride);
    // The two surfaces may pad their rows differently, so each row is located by its own stride or
    // pitch.
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
    // Premultiplied colour over black is the stored colour itself: keep it and make it opaque.
    for (int x = 0; x < width_; ++x) dst[x] = src[x] | 0xFF000000u;
  }
  if (IMG_SaveJPG(out.get(), path.c_str(), quality) != 0)
    throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

CairoPatternPtr linear(double x0, double y0, double x1, double y1) {
  return CairoPatternPtr(cairo_pattern_create_linear(x0, y0, x1, y1));
}

void add_stop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

void set_rgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

}  // namespace brakmor::art
