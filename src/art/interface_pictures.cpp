#include "art/interface_pictures.h"

#include <cmath>

#include "art/canvas.h"
#include "art/props.h"
#include "art/skeleton.h"

namespace brakmor::art {

namespace {
const Rgb Ink{0.06, 0.05, 0.08};
const Rgb Gold{1.0, 0.76, 0.18};

void outline(cairo_t* cr, double width, Rgb c = Ink) {
  set_rgb(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A star of `points` spikes around (cx, cy); angle offsets come from a fixed table so it looks hand-cut.
void star_path(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn,
               const double* jitter = nullptr) {
  for (int i = 0; i < 2 * points; ++i) {
    const double a = turn + M_PI * i / points;
    double r = (i % 2 == 0) ? outer : inner;
    if (jitter) r *= jitter[i % (2 * points)];
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}
}  // namespace

void draw_pointer_arrow(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_move_to(cr, 3, h * 0.32);
  cairo_line_to(cr, w * 0.52, h * 0.32);
  cairo_line_to(cr, w * 0.52, 3);
  cairo_line_to(cr, w - 3, h / 2);
  cairo_line_to(cr, w * 0.52, h - 3);
  cairo_line_to(cr, w * 0.52, h * 0.68);
  cairo_line_to(cr, 3, h * 0.68);
  cairo_close_path(cr);
  auto fill = linear(0, 0, 0, h);
  add_stop(fill.get(), 0, {1, 0.95, 0.6});
  add_stop(fill.get(), 0.5, Gold);
  add_stop(fill.get(), 1, {0.75, 0.38, 0.05});
  cairo_set_source(cr, fill.get());
  cairo_fill_preserve(cr);
  outline(cr, 2.5);
}

void draw_floor_marker(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2 - 2, h / 2 - 2);
  // Soft glow filling the ellipse, brightest on its rim.
  CairoPatternPtr glow(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
  add_stop(glow.get(), 0, {0.2, 0.9, 1.0}, 0.05);
  add_stop(glow.get(), 0.6, {0.2, 0.9, 1.0}, 0.22);
  add_stop(glow.get(), 0.82, {0.5, 1.0, 1.0}, 0.95);
  add_stop(glow.get(), 0.9, {0.2, 0.8, 1.0}, 0.6);
  add_stop(glow.get(), 1, {0.1, 0.5, 1.0}, 0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_set_source(cr, glow.get());
  cairo_fill(cr);
  cairo_restore(cr);
}

void draw_health_bar(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  auto fill = linear(0, 0, 0, h);
  add_stop(fill.get(), 0, {0.18, 0.02, 0.02});
  add_stop(fill.get(), 0.08, {0.18, 0.02, 0.02});
  add_stop(fill.get(), 0.1, {1.0, 0.55, 0.45});
  add_stop(fill.get(), 0.3, {0.95, 0.18, 0.12});
  add_stop(fill.get(), 0.7, {0.72, 0.05, 0.04});
  add_stop(fill.get(), 0.9, {0.42, 0.01, 0.02});
  add_stop(fill.get(), 0.92, {0.12, 0.01, 0.01});
  add_stop(fill.get(), 1, {0.12, 0.01, 0.01});
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, fill.get());
  cairo_fill(cr);
}

void draw_strike_spark(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  static const double jitter[] = {1.0, 1, 0.8, 1, 0.95, 1, 0.75, 1, 1.0, 1, 0.85, 1, 0.9, 1, 0.7, 1};
  star_path(cr, w / 2, h / 2, 8, w * 0.49, w * 0.16, -M_PI / 2, jitter);
  CairoPatternPtr glow(cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2));
  add_stop(glow.get(), 0, {1, 1, 1});
  add_stop(glow.get(), 0.35, {1, 0.95, 0.5});
  add_stop(glow.get(), 1, {1, 0.5, 0.05}, 0.85);
  cairo_set_source(cr, glow.get());
  cairo_fill(cr);
}

void draw_impact_flash(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // Drawn at fixed places just under the health bars: a comic-book impact burst set high in its box, so
  // it reads as "a strike landed" beside the bars and not as a flash on either fighter.
  const double cx = w * 0.5, cy = h * 0.36;
  static const double outer_j[] = {1.0, 1, 0.62, 1, 0.9, 1, 0.55, 1, 0.97, 1, 0.7, 1, 0.84, 1, 0.6, 1, 1.0, 1, 0.66, 1};
  // Speed streaks flung out behind the burst.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * 2 * M_PI / 10 + 0.2;
    const double r0 = w * 0.3, r1 = w * (0.42 + 0.06 * (i % 3));
    cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a) * 0.8);
    cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a) * 0.8);
    set_rgb(cr, {1, 0.95, 0.75}, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  // A jagged red burst with a heavy ink outline, a yellow one inside it and a white-hot core.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.8);
  star_path(cr, 0, 0, 10, w * 0.4, w * 0.2, -M_PI / 2, outer_j);
  CairoPatternPtr outer(cairo_pattern_create_radial(0, 0, 0, 0, 0, w * 0.4));
  add_stop(outer.get(), 0, {1, 0.55, 0.1});
  add_stop(outer.get(), 1, {0.85, 0.08, 0.05});
  cairo_set_source(cr, outer.get());
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  outline(cr, 5);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.8);
  star_path(cr, 0, 0, 10, w * 0.26, w * 0.14, -M_PI / 2 + M_PI / 10, outer_j);
  cairo_restore(cr);
  set_rgb(cr, {1, 0.88, 0.2});
  cairo_fill_preserve(cr);
  outline(cr, 2.5, {0.6, 0.2, 0.02});
  CairoPatternPtr core(cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.13));
  add_stop(core.get(), 0, {1, 1, 1});
  add_stop(core.get(), 0.7, {1, 1, 0.8}, 0.9);
  add_stop(core.get(), 1, {1, 1, 0.6}, 0);
  cairo_arc(cr, cx, cy, w * 0.13, 0, 2 * M_PI);
  cairo_set_source(cr, core.get());
  cairo_fill(cr);
  // Shards knocked loose, falling away below.
  static const double shards[][3] = {{0.2, 0.78, 0.3}, {0.5, 0.86, -0.2}, {0.78, 0.76, 0.5}, {0.36, 0.94, 0.9}};
  for (const auto& sh : shards) {
    cairo_save(cr);
    cairo_translate(cr, w * sh[0], h * sh[1]);
    cairo_rotate(cr, sh[2]);
    cairo_move_to(cr, -7, -4);
    cairo_line_to(cr, 8, -6);
    cairo_line_to(cr, 2, 7);
    cairo_close_path(cr);
    cairo_restore(cr);
    set_rgb(cr, {1, 0.7, 0.15});
    cairo_fill_preserve(cr);
    outline(cr, 2);
  }
}

void draw_rifle_picture(const Canvas& c) {
  cairo_save(c.cr());
  cairo_scale(c.cr(), c.width() / RifleWidth, c.height() / RifleHeight);
  draw_rifle(c.cr());
  cairo_restore(c.cr());
}

void draw_bullet(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // The game draws the bullet with its top-left corner where the shot is, and the shot flies forwards and
  // down: the trail starts at that corner and the slug points down to the opposite one.
  const Point tail{h * 0.08, h * 0.1}, nose{w - h * 0.06, h * 0.9};
  const double len = std::hypot(nose.x - tail.x, nose.y - tail.y), r = h * 0.16;
  cairo_save(cr);
  cairo_translate(cr, tail.x, tail.y);
  cairo_rotate(cr, std::atan2(nose.y - tail.y, nose.x - tail.x));
  // A short tracer trail, fading out towards the muzzle.
  const double slug = len * 0.68;
  auto trail = linear(0, 0, slug, 0);
  add_stop(trail.get(), 0, {1, 0.6, 0.1}, 0);
  add_stop(trail.get(), 0.5, {1, 0.7, 0.25}, 0.45);
  add_stop(trail.get(), 1, {1, 0.95, 0.7}, 0.95);
  cairo_move_to(cr, 0, -r * 0.2);
  cairo_line_to(cr, slug, -r * 0.95);
  cairo_line_to(cr, slug, r * 0.95);
  cairo_line_to(cr, 0, r * 0.2);
  cairo_close_path(cr);
  cairo_set_source(cr, trail.get());
  cairo_fill(cr);
  // Brass slug with a pointed copper nose.
  cairo_move_to(cr, slug, -r);
  cairo_line_to(cr, len * 0.86, -r);
  cairo_curve_to(cr, len * 0.95, -r, len, -r * 0.3, len, 0);
  cairo_curve_to(cr, len, r * 0.3, len * 0.95, r, len * 0.86, r);
  cairo_line_to(cr, slug, r);
  cairo_close_path(cr);
  auto metal = linear(0, -r, 0, r);
  add_stop(metal.get(), 0, {1, 0.93, 0.62});
  add_stop(metal.get(), 0.35, {0.95, 0.7, 0.25});
  add_stop(metal.get(), 1, {0.45, 0.25, 0.05});
  cairo_set_source(cr, metal.get());
  cairo_fill_preserve(cr);
  outline(cr, h * 0.025, {0.25, 0.12, 0.02});
  cairo_move_to(cr, len * 0.86, -r);
  cairo_line_to(cr, len * 0.86, r);
  outline(cr, h * 0.02, {0.35, 0.18, 0.03});
  cairo_restore(cr);
}

void draw_icon(const Canvas& c) { draw_icon_badge(c.cr(), c.width(), c.height()); }

void draw_icon_badge(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2;
  // A police star on a navy disc: bold shapes that survive 32 pixels.
  cairo_arc(cr, cx, cy, w / 2 - 0.5, 0, 2 * M_PI);
  CairoPatternPtr disc(cairo_pattern_create_radial(cx - 4, cy - 5, 1, cx, cy, w / 2));
  add_stop(disc.get(), 0, {0.25, 0.4, 0.85});
  add_stop(disc.get(), 1, {0.05, 0.1, 0.3});
  cairo_set_source(cr, disc.get());
  cairo_fill(cr);
  star_path(cr, cx, cy + 0.5, 5, w * 0.44, w * 0.2, -M_PI / 2);
  auto gold = linear(0, 2, 0, h - 2);
  add_stop(gold.get(), 0, {1, 0.96, 0.6});
  add_stop(gold.get(), 0.5, Gold);
  add_stop(gold.get(), 1, {0.7, 0.4, 0.05});
  cairo_set_source(cr, gold.get());
  cairo_fill_preserve(cr);
  outline(cr, 1.2, {0.25, 0.15, 0.02});
  cairo_arc(cr, cx, cy + 0.5, w * 0.09, 0, 2 * M_PI);
  set_rgb(cr, {0.1, 0.15, 0.4});
  cairo_fill(cr);
}

}  // namespace brakmor::art
