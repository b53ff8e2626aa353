/*
 * Draws the rifle and its muzzle flash as cairo paths in fixed local coordinates, so the caller
 * places and scales them through the context. The rifle is built from simple shapes painted back
 * to front, most of them through one helper that fills with a top-lit gradient and then outlines.
 * Both drawings save and restore the context, so colours and line widths don't leak out.
 */
#include "art/props.h"

#include <cmath>

#include "art/canvas.h"

namespace brakmor::art {

namespace {
const Rgb Outline{0.07, 0.07, 0.09};
const Rgb Steel{0.42, 0.45, 0.50};
const Rgb Wood{0.50, 0.30, 0.16};

// The fill keeps the path so the stroke can reuse it, and the stroke then clears it, leaving the
// next part a fresh start. The line is centred on the edge: a width of 2 reaches 1 unit outside
// the shape.
void fill_outlined(cairo_t* cr, cairo_pattern_t* fill, double line = 2.0) {
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  set_rgb(cr, Outline);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The stops lie in the rifle's own coordinates, so y0 and y1 must follow the part's top and bottom
// or the light falls in the wrong place.
CairoPatternPtr vertical(double y0, double y1, Rgb c) {
  auto p = linear(0, y0, 0, y1);
  add_stop(p.get(), 0, shade(c, 1.35));
  add_stop(p.get(), 0.45, c);
  add_stop(p.get(), 1, shade(c, 0.55));
  return p;
}
}  // namespace

void draw_rifle(cairo_t* cr) {
  cairo_save(cr);
  // Wooden stock.
  cairo_move_to(cr, 3, 16);
  cairo_line_to(cr, 62, 18);
  cairo_line_to(cr, 66, 32);
  cairo_line_to(cr, 40, 34);
  cairo_line_to(cr, 5, 44);
  cairo_close_path(cr);
  fill_outlined(cr, vertical(14, 44, Wood).get());
  // Butt plate.
  cairo_rectangle(cr, 2, 15, 5, 30);
  fill_outlined(cr, vertical(14, 45, shade(Outline, 2.5)).get(), 1.5);
  // Pistol grip.
  cairo_move_to(cr, 54, 30);
  cairo_line_to(cr, 70, 30);
  cairo_line_to(cr, 66, 56);
  cairo_line_to(cr, 52, 56);
  cairo_close_path(cr);
  fill_outlined(cr, vertical(30, 56, shade(Outline, 3.2)).get());
  // Magazine, curved forward.
  cairo_move_to(cr, 88, 30);
  cairo_line_to(cr, 104, 30);
  cairo_curve_to(cr, 106, 42, 110, 50, 116, 56);
  cairo_line_to(cr, 101, 58);
  cairo_curve_to(cr, 95, 50, 90, 42, 88, 30);
  cairo_close_path(cr);
  fill_outlined(cr, vertical(30, 58, shade(Steel, 0.6)).get());
  // Receiver.
  cairo_rectangle(cr, 58, 12, 80, 20);
  // Painted after the stock, grip and magazine, whose tops reach above y 32, so it hides where
  // they join.
  fill_outlined(cr, vertical(12, 32, Steel).get());
  // Trigger guard.
  cairo_set_line_width(cr, 2.5);
  set_rgb(cr, Outline);
  // With y pointing down, 0 to pi runs through the lower half: from (82, 34) by (76, 40) to (70,
  // 34).
  cairo_arc(cr, 76, 34, 6, 0, M_PI);
  cairo_stroke(cr);
  // Handguard with a front grip.
  cairo_rectangle(cr, 136, 14, 80, 16);
  fill_outlined(cr, vertical(14, 30, mix(Wood, Steel, 0.35)).get());
  // Six grooves, at x 146 to 206, gather in one path and are stroked together below.
  for (double x = 146; x < 210; x += 12) {
    cairo_move_to(cr, x, 17);
    cairo_line_to(cr, x, 27);
  }
  set_rgb(cr, shade(Wood, 0.45));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Barrel, front sight and muzzle brake.
  cairo_rectangle(cr, 214, 18, 60, 7);
  // Starts at 214 though the handguard ends at 216; such small overlaps keep gaps from showing
  // between parts.
  fill_outlined(cr, vertical(18, 25, Steel).get(), 1.5);
  cairo_rectangle(cr, 262, 9, 5, 9);
  fill_outlined(cr, vertical(9, 18, Steel).get(), 1.5);
  cairo_rectangle(cr, 270, 15, 15, 13);
  fill_outlined(cr, vertical(15, 28, shade(Steel, 0.7)).get(), 1.5);
  // Scope on top.
  cairo_rectangle(cr, 80, 3, 46, 10);
  fill_outlined(cr, vertical(3, 13, shade(Outline, 2.2)).get(), 1.5);
  cairo_arc(cr, 124, 8, 4, 0, 2 * M_PI);
  set_rgb(cr, {0.45, 0.85, 1.0});
  cairo_fill(cr);
  // Glint along the receiver.
  cairo_move_to(cr, 62, 16);
  cairo_line_to(cr, 134, 16);
  set_rgb(cr, {1, 1, 1}, 0.45);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_muzzle_flash(cairo_t* cr, double size) {
  cairo_save(cr);
  const int spikes = 7;
  cairo_move_to(cr, 0, 0);
  for (int i = 0; i <= 2 * spikes; ++i) {
    // Steps evenly from about -82 to 82 degrees, alternating outer and inner points; i = 7 points
    // straight right.
    const double a = -M_PI / 2.2 + (M_PI / 1.1) * i / (2 * spikes);
    const double r = (i % 2 == 0) ? size * (i == spikes ? 1.0 : 0.6) : size * 0.25;
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  CairoPatternPtr glow(cairo_pattern_create_radial(0, 0, 0, 0, 0, size));
  add_stop(glow.get(), 0, {1, 1, 0.9});
  add_stop(glow.get(), 0.35, {1, 0.85, 0.3});
  add_stop(glow.get(), 1, {1, 0.35, 0.05}, 0.7);
  cairo_set_source(cr, glow.get());
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace brakmor::art
