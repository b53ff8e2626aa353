/*
 * Paints three backdrops with cairo, working from the back to the front so that later shapes hide
 * the feet and edges of earlier ones. The scenes share a set of small painters for sky, ridges,
 * buildings, floor and light. Widths come from the canvas, but many heights and positions are
 * fixed numbers that suit a canvas 800 high. Irregular shapes come from hash01 and smooth_noise
 * with fixed seeds, so changing a seed rearranges that part of the picture. The painters end in a
 * fill, which empties the path for the next one, while colour and line width stay set on the
 * context.
 */
#include "art/backgrounds.h"

#include <algorithm>
#include <cmath>

#include "art/canvas.h"
#include "art/noise.h"

namespace brakmor::art {

namespace {

// The arena's floor line; the wall, lamps, ridges and flagstones all meet here, so they move
// together when it changes.
constexpr double FloorY = 650;

// The gradient ends at the horizon but the rectangle covers the whole canvas: below the horizon
// cairo goes on with the last colour. With a horizon of 560 the middle colour sits at y 336.
void sky(cairo_t* cr, double w, double h, double horizon, Rgb top, Rgb mid, Rgb low) {
  auto p = linear(0, 0, 0, horizon);
  add_stop(p.get(), 0, top);
  add_stop(p.get(), 0.6, mid);
  add_stop(p.get(), 1, low);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p.get());
  cairo_fill(cr);
}

// The halo is painted first and the disc over it. The halo's gradient starts at 0.9 r, just inside
// the disc, so no gap shows at the rim.
void glow_disc(cairo_t* cr, double x, double y, double r, Rgb core, Rgb halo, double halo_r) {
  CairoPatternPtr g(cairo_pattern_create_radial(x, y, r * 0.9, x, y, halo_r));
  add_stop(g.get(), 0, halo, 0.55);
  add_stop(g.get(), 1, halo, 0);
  cairo_arc(cr, x, y, halo_r, 0, 2 * M_PI);
  cairo_set_source(cr, g.get());
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  // The inner circle is shifted up and left, which puts the highlight there and makes the disc
  // look round.
  CairoPatternPtr body(cairo_pattern_create_radial(x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r));
  add_stop(body.get(), 0, shade(core, 1.08));
  add_stop(body.get(), 1, shade(core, 0.85));
  cairo_set_source(cr, body.get());
  cairo_fill(cr);
}

// A ridge line of layered noise from x 0 to w, closed down to `bottom`.
void ridge(cairo_t* cr, double w, double base, double height, double period, uint32_t seed, double bottom,
           Rgb top_colour, Rgb bottom_colour) {
  cairo_move_to(cr, 0, bottom);
  // Running 8 past the width makes sure the last point lies on or beyond the right edge, whatever
  // the width.
  for (double x = 0; x <= w + 8; x += 8) {
    // The weights add up to 1, so the sum stays within the range of a single smooth_noise. Each
    // layer has a third of the period before it: 520, then about 173, then about 58.
    const double n = 0.65 * smooth_noise(x, period, seed) + 0.25 * smooth_noise(x, period / 3, seed + 1) +
                     0.1 * smooth_noise(x, period / 9, seed + 2);
    cairo_line_to(cr, x, base - height * n);
  }
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
  auto p = linear(0, base - height, 0, bottom);
  add_stop(p.get(), 0, top_colour);
  add_stop(p.get(), 1, bottom_colour);
  cairo_set_source(cr, p.get());
  cairo_fill(cr);
}

// Blocks of buildings standing on `base`, with a share of their windows lit.
void skyline(cairo_t* cr, double w, double base, double min_h, double max_h, uint32_t seed, Rgb top, Rgb body, Rgb lit,
             double lit_share) {
  // Starting left of the picture lets its edge cut through the first building.
  double x = -20;
  for (uint32_t i = 0; x < w; ++i) {
    const double bw = 60 + 90 * hash01(i, seed);
    const double bh = min_h + (max_h - min_h) * hash01(i, seed + 1);
    auto p = linear(0, base - bh, 0, base);
    add_stop(p.get(), 0, top);
    add_stop(p.get(), 1, body);
    cairo_rectangle(cr, x, base - bh, bw, bh);
    // The antenna joins the building's path and is filled with it; above the roof the gradient
    // goes on with its top colour.
    if (hash01(i, seed + 5) < 0.35) cairo_rectangle(cr, x + bw * 0.4, base - bh - 25, 4, 25);  // antenna
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Windows are 6 by 8 on a grid of 13 by 16, kept off the building's edges. A building 60 wide
    // gets columns at 8, 21, 34 and 47, the last ending at 53. Whether a window is lit depends
    // only on its position and the seed.
    for (double wy = base - bh + 10; wy < base - 14; wy += 16)
      for (double wx = x + 8; wx < x + bw - 10; wx += 13)
        if (hash01(static_cast<uint32_t>(wx * 7 + wy * 131), seed + 3) < lit_share) {
          cairo_rectangle(cr, wx, wy, 6, 8);
          set_rgb(cr, lit, 0.55 + 0.45 * hash01(static_cast<uint32_t>(wx + wy), seed + 4));
          cairo_fill(cr);
        }
    x += bw + 4 + 20 * hash01(i, seed + 2);
  }
}

// The arm carries the lamp 34 to the right of the post; draw_arena relies on that offset when it
// places the light on the floor.
void lamp_post(cairo_t* cr, double x, double ground) {
  const double top = ground - 230;
  set_rgb(cr, {0.08, 0.07, 0.1});
  cairo_rectangle(cr, x - 4, top, 8, ground - top);
  cairo_rectangle(cr, x - 10, ground - 12, 20, 12);
  cairo_fill(cr);
  // The arm starts 6 below the post's top so that the two overlap without a seam.
  cairo_move_to(cr, x, top + 6);
  cairo_curve_to(cr, x, top - 14, x + 20, top - 18, x + 34, top - 6);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  glow_disc(cr, x + 34, top, 7, {1, 0.95, 0.75}, {1, 0.8, 0.4}, 70);
}

// The trunk narrows from 0.16 of the size at the ground to 0.06 at 0.7 of the size. Seven shaded
// discs form the crown, later ones overlapping earlier ones.
void tree(cairo_t* cr, double x, double ground, double size, uint32_t seed, Rgb leaf) {
  set_rgb(cr, {0.12, 0.08, 0.07});
  cairo_move_to(cr, x - size * 0.08, ground);
  cairo_line_to(cr, x - size * 0.03, ground - size * 0.7);
  cairo_line_to(cr, x + size * 0.03, ground - size * 0.7);
  cairo_line_to(cr, x + size * 0.08, ground);
  // Filling closes the open outline along the ground by itself.
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    const double bx = x + size * (hash01(i, seed) - 0.5) * 0.7;
    const double by = ground - size * (0.7 + 0.35 * hash01(i, seed + 1));
    const double r = size * (0.22 + 0.12 * hash01(i, seed + 2));
    CairoPatternPtr p(cairo_pattern_create_radial(bx - r * 0.3, by - r * 0.4, r * 0.1, bx, by, r));
    add_stop(p.get(), 0, shade(leaf, 1.3));
    add_stop(p.get(), 1, shade(leaf, 0.6));
    cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
  }
}

// The floor from its line down to the bottom edge, darkening towards the viewer.
void floor_gradient(cairo_t* cr, double floor_y, double w, double h, Rgb at_line, Rgb at_bottom) {
  auto floor = linear(0, floor_y, 0, h);
  add_stop(floor.get(), 0, at_line);
  add_stop(floor.get(), 1, at_bottom);
  cairo_rectangle(cr, 0, floor_y, w, h - floor_y);
  cairo_set_source(cr, floor.get());
  cairo_fill(cr);
}

// A soft elliptical pool of light on the floor, fading out from its middle.
void light_pool(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb colour, double alpha) {
  // A unit circle under an uneven scale turns the round gradient into an ellipse. Both radii must
  // be non-zero, or the matrix cannot be inverted and cairo puts the context into an error state.
  // The restore keeps the scale from reaching later drawing.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  CairoPatternPtr pool(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
  add_stop(pool.get(), 0, colour, alpha);
  add_stop(pool.get(), 1, colour, 0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_set_source(cr, pool.get());
  cairo_fill(cr);
  cairo_restore(cr);
}

// On a canvas of 1600 by 800 the middle is untouched up to 280 from the centre and the full
// strength would come at 1200. The corners lie about 894 away, so a strength of 0.55 darkens them
// by about 0.37.
void vignette(cairo_t* cr, double w, double h, double strength) {
  CairoPatternPtr p(cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.75));
  add_stop(p.get(), 0, {0, 0, 0}, 0);
  add_stop(p.get(), 1, {0, 0, 0}, strength);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p.get());
  cairo_fill(cr);
}

}  // namespace

void draw_arena(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), mid = w / 2;
  sky(cr, w, h, 560, {0.10, 0.08, 0.25}, {0.55, 0.25, 0.38}, {1.0, 0.62, 0.32});
  // Stars in the high sky.
  for (uint32_t i = 0; i < 260; ++i) {
    // Multiplying two hashes crowds the stars towards the top, away from the bright horizon.
    const double sx = w * hash01(i, 11), sy = 260 * hash01(i, 12) * hash01(i, 13);
    cairo_arc(cr, sx, sy, 0.8 + 1.2 * hash01(i, 14), 0, 2 * M_PI);
    set_rgb(cr, {1, 1, 0.95}, 0.3 + 0.5 * hash01(i, 15));
    cairo_fill(cr);
  }
  glow_disc(cr, mid + 140, 420, 70, {1.0, 0.9, 0.6}, {1.0, 0.7, 0.35}, 320);
  // Far mountains, hazy and cool; nearer hills warmer and darker.
  ridge(cr, w, 470, 210, 520, 1, FloorY, {0.45, 0.33, 0.52}, {0.75, 0.48, 0.5});
  ridge(cr, w, 530, 150, 300, 2, FloorY, {0.30, 0.22, 0.38}, {0.5, 0.32, 0.42});
  skyline(cr, w, 590, 60, 190, 3, {0.33, 0.27, 0.38}, {0.16, 0.12, 0.22}, {1.0, 0.85, 0.5}, 0.3);
  ridge(cr, w, 600, 45, 180, 4, FloorY, {0.12, 0.12, 0.16}, {0.06, 0.06, 0.09});
  // Mid scenery: trees and lamps along a low wall.
  for (int i = 0; i < 14; ++i) {
    const double tx = 130 + i * 260 + 80 * hash01(i, 21);
    // The trunks end at y 612, below the wall's top at 592, so the wall painted next hides their
    // feet. It must stay after the trees.
    tree(cr, tx, 612, 120 + 60 * hash01(i, 22), 30 + i, {0.13, 0.22, 0.17});
  }
  auto wall = linear(0, 598, 0, FloorY);
  add_stop(wall.get(), 0, {0.42, 0.36, 0.38});
  add_stop(wall.get(), 1, {0.2, 0.16, 0.2});
  cairo_rectangle(cr, 0, 598, w, FloorY - 598);
  cairo_set_source(cr, wall.get());
  cairo_fill(cr);
  set_rgb(cr, {0.55, 0.48, 0.48});
  cairo_rectangle(cr, 0, 592, w, 8);
  cairo_fill(cr);
  set_rgb(cr, {0.14, 0.11, 0.14}, 0.7);
  cairo_set_line_width(cr, 2);
  // The start of the upright joints depends on the row, which staggers the bricks: row 614 starts
  // at about -6 and row 632 at about -46.
  for (double y = 614; y < FloorY; y += 18)
    for (double x = std::fmod(y * 1.7, 70) - 70; x < w; x += 70) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, w, y);
      cairo_move_to(cr, x, y - 16);
      cairo_line_to(cr, x, y);
    }
  // The joints are stroked as one path, so lines that cross or repeat get the 0.7 alpha once
  // instead of growing darker.
  cairo_stroke(cr);
  for (double x = 200; x < w; x += 400) lamp_post(cr, x, FloorY);
  // The floor: warm flagstones whose joints run to a vanishing point above the centre.
  floor_gradient(cr, FloorY, w, h, {0.46, 0.36, 0.32}, {0.22, 0.16, 0.16});
  set_rgb(cr, {0.12, 0.08, 0.09}, 0.55);
  cairo_set_line_width(cr, 2);
  // Each gap is 1.35 times the last, which gives the depth: the lines fall at 650, 664, about 683,
  // 708, 743 and 789.
  for (double y = FloorY, step = 14; y < h; y += step, step *= 1.35) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  const double vx = mid, vy = 330;
  // Each joint aims from the bottom edge at the vanishing point and is cut off at the floor line.
  // With a height of 800, t is 320 / 470, about 0.68, so joints 120 apart at the bottom are about
  // 82 apart at the line. The range runs past both sides because the outer joints lean in towards
  // the centre.
  for (double x = -3000; x <= w + 3000; x += 120) {
    const double t = (FloorY - vy) / (h - vy);
    cairo_move_to(cr, vx + (x - vx) * t, FloorY);
    cairo_line_to(cr, x, h);
  }
  cairo_stroke(cr);
  // Light pooling under the lamps and the edge of the floor.
  for (double x = 234; x < w; x += 400) {
    light_pool(cr, x, FloorY + 25, 160, 28, {1, 0.8, 0.45}, 0.35);
  }
  set_rgb(cr, {0.72, 0.58, 0.5});
  cairo_rectangle(cr, 0, FloorY - 1, w, 3);
  cairo_fill(cr);
}

void draw_menu_scene(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  // The horizon is the bottom edge here, so the gradient spans the full height.
  sky(cr, w, h, h, {0.02, 0.02, 0.07}, {0.12, 0.06, 0.2}, {0.35, 0.1, 0.22});
  for (uint32_t i = 0; i < 180; ++i) {
    cairo_arc(cr, w * hash01(i, 41), h * 0.6 * hash01(i, 42), 0.7 + hash01(i, 43), 0, 2 * M_PI);
    set_rgb(cr, {1, 1, 1}, 0.2 + 0.5 * hash01(i, 44));
    cairo_fill(cr);
  }
  glow_disc(cr, 1260, 300, 120, {0.95, 0.9, 0.8}, {0.8, 0.6, 0.9}, 380);
  set_rgb(cr, {0.82, 0.78, 0.72}, 0.6);
  cairo_arc(cr, 1220, 270, 22, 0, 2 * M_PI);
  cairo_arc(cr, 1300, 340, 14, 0, 2 * M_PI);
  cairo_fill(cr);
  ridge(cr, w, 620, 170, 380, 51, h, {0.1, 0.05, 0.16}, {0.05, 0.02, 0.08});
  skyline(cr, w, h - 60, 80, 260, 52, {0.1, 0.07, 0.16}, {0.03, 0.02, 0.05}, {1.0, 0.6, 0.35}, 0.18);
  set_rgb(cr, {0.02, 0.01, 0.03});
  // The strip starts 2 above the buildings' base at h - 60, which covers the join.
  cairo_rectangle(cr, 0, h - 62, w, 62);
  cairo_fill(cr);
  // The menu items stand on the left: darken that side so white letters read.
  auto shadow = linear(0, 0, w * 0.7, 0);
  // On a width of 1600 the shadow fades out at 1120, just short of the large disc, whose left edge
  // is at 1140.
  add_stop(shadow.get(), 0, {0, 0, 0}, 0.6);
  add_stop(shadow.get(), 0.55, {0, 0, 0}, 0.35);
  add_stop(shadow.get(), 1, {0, 0, 0}, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, shadow.get());
  cairo_fill(cr);
  // This comes last so that the corners darken over everything, the shadow included.
  vignette(cr, w, h, 0.55);
}

// The hall has its own floor line at 620, unrelated to the arena's FloorY.
void draw_select_hall(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), floor_y = 620;
  // Dark hall: wall of panels, a floor, and two soft spotlights over the fighters' places.
  auto wall = linear(0, 0, 0, floor_y);
  add_stop(wall.get(), 0, {0.05, 0.05, 0.09});
  add_stop(wall.get(), 1, {0.16, 0.12, 0.2});
  cairo_rectangle(cr, 0, 0, w, floor_y);
  cairo_set_source(cr, wall.get());
  cairo_fill(cr);
  set_rgb(cr, {0, 0, 0}, 0.35);
  cairo_set_line_width(cr, 4);
  for (double x = 100; x < w; x += 200) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, floor_y);
  }
  cairo_stroke(cr);
  floor_gradient(cr, floor_y, w, h, {0.22, 0.14, 0.14}, {0.07, 0.04, 0.05});
  set_rgb(cr, {0.45, 0.3, 0.25});
  cairo_rectangle(cr, 0, floor_y - 2, w, 3);
  cairo_fill(cr);
  // Floor boards running towards the hall's back wall.
  set_rgb(cr, {0, 0, 0}, 0.25);
  cairo_set_line_width(cr, 2);
  // Pulling the upper ends in to 0.55 of their distance from the centre makes the boards meet, if
  // extended, at y 400 on a canvas 800 high.
  for (double x = -1600; x <= w + 1600; x += 160) {
    cairo_move_to(cr, w / 2 + (x - w / 2) * 0.55, floor_y);
    cairo_line_to(cr, x, h);
  }
  for (double y = floor_y + 18, step = 22; y < h; y += step, step *= 1.3) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  cairo_stroke(cr);
  // A dim crest on the back wall between the two places.
  cairo_save(cr);
  // With the origin at the crest's centre, the rings and the star need only angles and radii.
  cairo_translate(cr, w / 2, 330);
  for (double r : {150.0, 128.0}) {
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    set_rgb(cr, {0.75, 0.55, 0.25}, 0.12);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up, alternate between radius 110 and 45 and
    // give a star with five points. The first is (0, -110), the second about (26, -36).
    const double a = -M_PI / 2 + M_PI * i / 5, rr = i % 2 ? 45 : 110;
    if (i == 0)
      cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a));
    else
      cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
  }
  cairo_close_path(cr);
  set_rgb(cr, {0.75, 0.55, 0.25}, 0.08);
  cairo_fill(cr);
  cairo_restore(cr);
  // Spotlights over the two fighters' places: a wide faint cone with a brighter core.
  for (double cx : {400.0, w - 400.0}) {
    // The second layer has 0.65 of the width, so its foot reaches 162.5 to each side instead of
    // 250. Where both lie over each other their faint alphas add up, which makes the brighter
    // core.
    for (int layer = 0; layer < 2; ++layer) {
      const double spread = 1.0 - layer * 0.35;
      cairo_move_to(cr, cx - 40 * spread, 0);
      cairo_line_to(cr, cx + 40 * spread, 0);
      cairo_line_to(cr, cx + 250 * spread, floor_y);
      cairo_line_to(cr, cx - 250 * spread, floor_y);
      cairo_close_path(cr);
      auto beam = linear(0, 0, 0, floor_y);
      add_stop(beam.get(), 0, {0.9, 0.8, 1.0}, 0.07);
      add_stop(beam.get(), 1, {0.9, 0.8, 1.0}, 0.03);
      cairo_set_source(cr, beam.get());
      cairo_fill(cr);
    }
    light_pool(cr, cx, floor_y + 30, 270, 45, {0.95, 0.85, 1}, 0.28);
  }
  vignette(cr, w, h, 0.6);
}

}  // namespace brakmor::art
