#pragma once
#include <cairo.h>

#include <memory>
#include <string>

namespace brakmor::art {

// Cairo objects are owned by these; nothing is released by hand.
struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoContextPtr = std::unique_ptr<cairo_t, CairoContextDeleter>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;

struct Rgb {
  double r, g, b;
};
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // <1 darker, >1 lighter (towards white)

// A transparent ARGB32 picture with its drawing context.
class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_.get(); }
  cairo_surface_t* surface() const { return surface_.get(); }

  // Un-premultiplied 0xAARRGGBB of one pixel, for checks and for the icon.
  unsigned argb(int x, int y) const;

  void save_png(const std::string& path) const;
  void save_jpg(const std::string& path, int quality = 90) const;  // alpha is dropped onto black

 private:
  int width_, height_;
  CairoSurfacePtr surface_;
  CairoContextPtr cr_;
};

// Gradient helpers that own their pattern for the length of one fill.
CairoPatternPtr linear(double x0, double y0, double x1, double y1);
void add_stop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0);
void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0);

}  // namespace brakmor::art
