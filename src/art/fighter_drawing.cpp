/*
 * Paints one posed figure with cairo, back to front, so that whatever comes later hides the joints
 * and edges under it. draw_fighter sets that order and hands joint positions from the skeleton,
 * with sizes and colours from the look, to the body-part painters, which build on a tapered limb,
 * a ball and a smooth closed curve. A typical shape sets a path, fills it while keeping it, then
 * strokes it, which empties the path for the next shape. Moved coordinates are put back by a save
 * and restore. The rifle's placement is open to other code too, so that hands and picture agree.
 */
#include "art/fighter_drawing.h"

#include <cmath>

#include "art/props.h"

namespace brakmor::art {

namespace {
// Joint angles and the rifle's tilt are in degrees, while cairo and the maths functions take
// radians.
constexpr double Deg = M_PI / 180.0;

// Light falls from above and a little in front of the fighter.
constexpr double LightX = 0.29, LightY = -0.96;

// Ends a shape: cairo_stroke uses up the current path, so the next arc or move starts afresh with
// no line joining it to this one. The round caps and joins stay set on the context for later plain
// strokes, until a restore.
void stroke_outline(cairo_t* cr, const Palette& p, double width) {
  set_rgb(cr, p.outline);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Fills the current path with a three-tone gradient from the lit side to the shadowed side.
void fill_lit(cairo_t* cr, Point lit, Point dark, Rgb base) {
  // The gradient's two points are read in the coordinates in force here, so inside a rotated part
  // the light turns with that part. The path is kept after the fill because callers outline the
  // same shape next.
  auto p = linear(lit.x, lit.y, dark.x, dark.y);
  add_stop(p.get(), 0, shade(base, 1.3));
  add_stop(p.get(), 0.4, base);
  add_stop(p.get(), 1, shade(base, 0.55));
  cairo_set_source(cr, p.get());
  cairo_fill_preserve(cr);
}

// A limb with round ends that may differ in radius. The two half circles face away from each other
// along the limb, and cairo draws the straight sides by joining the arcs. If both ends coincide,
// atan2 gives 0 and the shape closes into a round blob.
void capsule(cairo_t* cr, const Palette& pal, double line, Point a, double ra, Point b, double rb, Rgb colour) {
  const double ang = std::atan2(b.y - a.y, b.x - a.x);
  cairo_new_path(cr);
  cairo_arc(cr, a.x, a.y, ra, ang + M_PI / 2, ang + 3 * M_PI / 2);
  cairo_arc(cr, b.x, b.y, rb, ang - M_PI / 2, ang + M_PI / 2);
  cairo_close_path(cr);
  double nx = -std::sin(ang), ny = std::cos(ang);
  // Of the limb's two sides, picks the one facing the light. A limb pointing right has the normal
  // (0, 1), whose product with the light is -0.96, so it flips to (0, -1) and the top edge is lit;
  // a limb hanging straight down is lit on its front.
  if (nx * LightX + ny * LightY < 0) nx = -nx, ny = -ny;
  const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const double r = (ra + rb) / 2;
  fill_lit(cr, {mid.x + nx * r, mid.y + ny * r}, {mid.x - nx * r, mid.y - ny * r}, colour);
  stroke_outline(cr, pal, line);
}

void ball(cairo_t* cr, const Palette& pal, double line, Point c, double r, Rgb colour) {
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  // The highlight's small circle sits half a radius towards the light and reaches about 0.6 r from
  // the centre, so it stays inside the outer circle and the gradient covers the whole ball.
  CairoPatternPtr g(cairo_pattern_create_radial(c.x + LightX * r * 0.5, c.y + LightY * r * 0.5, r * 0.1, c.x, c.y, r));
  add_stop(g.get(), 0, shade(colour, 1.35));
  add_stop(g.get(), 1, shade(colour, 0.6));
  cairo_set_source(cr, g.get());
  cairo_fill_preserve(cr);
  stroke_outline(cr, pal, line);
}

// A closed smooth curve through the points (Catmull-Rom turned into Bezier segments).
void smooth_closed(cairo_t* cr, const std::vector<Point>& p) {
  // The curve passes through each point given, so outlines can be read as real edge positions. The
  // neighbours wrap round the list, and adding n before taking 1 away keeps the unsigned index
  // from going below zero at i = 0. The list must not be empty, since the first point is read at
  // once.
  const size_t n = p.size();
  cairo_new_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    const Point& p0 = p[(i + n - 1) % n];
    const Point& p1 = p[i];
    const Point& p2 = p[(i + 1) % n];
    const Point& p3 = p[(i + 2) % n];
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

// Painted from the hip down, each piece covering the end of the one before: the shin over the
// thigh at the knee, the boot's shaft over the lower half of the shin, and the foot over the
// ankle.
void leg(cairo_t* cr, const Look& lk, Point hip, Point knee, Point ankle, double foot_turn, double dim) {
  const Bulk& k = lk.bulk;
  const Palette& p = lk.palette;
  capsule(cr, p, k.line, hip, k.leg_r, knee, k.leg_r * 0.82, shade(p.legs, dim));
  capsule(cr, p, k.line, knee, k.leg_r * 0.8, ankle, k.ankle_r, shade(p.legs, dim));
  // Boot: the lower shin and the foot.
  const Point cuff{knee.x + (ankle.x - knee.x) * 0.5, knee.y + (ankle.y - knee.y) * 0.5};
  capsule(cr, p, k.line, cuff, k.ankle_r * 1.25, ankle, k.ankle_r * 1.15, shade(p.boots, dim));
  // Foot sizes are measured from the ankle, which becomes the origin so that the foot turns about
  // it. With a foot of 46 the sole lies about 10 px below the ankle, and the dark strip fills the
  // lowest 4.6 px of that.
  const double f = lk.build.foot, sole = f * 0.22;
  cairo_save(cr);
  cairo_translate(cr, ankle.x, ankle.y);
  cairo_rotate(cr, foot_turn * Deg);
  smooth_closed(cr, {{-f * 0.25, -sole * 1.2}, {f * 0.35, -sole * 0.9}, {f * 0.85, -sole * 0.1}, {f * 0.95, sole * 0.7},
                     {f * 0.5, sole}, {-f * 0.25, sole}});
  fill_lit(cr, {0, -sole}, {0, sole}, shade(p.boots, dim));
  stroke_outline(cr, p, k.line);
  cairo_rectangle(cr, -f * 0.27, sole * 0.55, f * 1.15, sole * 0.45);
  set_rgb(cr, shade(p.boots, 0.35 * dim));
  cairo_fill(cr);
  cairo_restore(cr);
}

void fist(cairo_t* cr, const Look& lk, Point hand, double angle, double dim) {
  const Palette& p = lk.palette;
  const double r = lk.bulk.hand_r;
  Rgb glove = lk.kit == Kit::Fists ? p.trim : lk.kit == Kit::Claw ? p.top : p.boots;
  ball(cr, p, lk.bulk.line, hand, r, shade(glove, dim));
  // Knuckle line across the front of the fist.
  const Point front = along(hand, angle, r * 0.45);
  cairo_new_path(cr);
  // The arc spans one radian to each side of the forearm's direction. Its centre lies 0.45 r ahead
  // and its radius is 0.5 r, so the line reaches 0.95 r and stays inside the fist.
  cairo_arc(cr, front.x, front.y, r * 0.5, (90 - angle) * Deg - 1.0, (90 - angle) * Deg + 1.0);
  set_rgb(cr, p.outline, 0.6);
  cairo_set_line_width(cr, lk.bulk.line * 0.7);
  cairo_stroke(cr);
}

// Rak's pincer: a heavy lower jaw and a hinged upper jaw, pointing along the forearm.
void claw(cairo_t* cr, const Look& lk, Point hand, double angle, double open, double dim) {
  const Palette& p = lk.palette;
  // The jaws' length is the build's extra reach and their thickness comes from the hand, so
  // changing either one reshapes the pincer without moving the wrist.
  const double len = lk.build.reach_extra, r = lk.bulk.hand_r * 1.25;
  cairo_save(cr);
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, (90 - angle) * Deg);  // local +x now runs along the forearm
  const Rgb shell = shade(p.top, dim);
  // Upper (moving) jaw, turned open around the hinge.
  cairo_save(cr);
  cairo_translate(cr, r * 0.3, -r * 0.2);
  // A negative turn lifts the tip when the forearm points forward. An opening of 1 gives 0.55
  // radians, about 31 degrees, and 0 leaves the jaw shut. This jaw is painted first, so the fixed
  // jaw and the wrist cuff hide its hinge.
  cairo_rotate(cr, -open * 0.55);
  smooth_closed(cr, {{0, -r * 0.7}, {len * 0.45, -r * 1.05}, {len * 0.95, -r * 0.35}, {len * 0.7, -r * 0.05},
                     {len * 0.35, r * 0.05}, {0, r * 0.3}});
  fill_lit(cr, {0, -r}, {0, r * 0.3}, shade(shell, 1.1));
  stroke_outline(cr, p, lk.bulk.line);
  cairo_restore(cr);
  // Lower (fixed) jaw with teeth.
  smooth_closed(cr, {{-r * 0.6, -r * 0.6}, {len * 0.5, -r * 0.3}, {len, r * 0.1}, {len * 0.8, r * 0.55},
                     {len * 0.35, r * 0.95}, {-r * 0.5, r * 0.9}});
  fill_lit(cr, {0, -r}, {0, r}, shell);
  stroke_outline(cr, p, lk.bulk.line);
  for (int i = 0; i < 3; ++i) {
    // The teeth stand at 0.35, 0.53 and 0.71 of the length, each set 0.08 r lower than the last to
    // follow the jaw's edge as it falls towards the tip.
    const double x = len * (0.35 + 0.18 * i);
    cairo_move_to(cr, x, -r * 0.25 + i * r * 0.08);
    cairo_line_to(cr, x + len * 0.06, -r * 0.5 + i * r * 0.08);
  }
  stroke_outline(cr, p, lk.bulk.line * 0.8);
  // Wrist cuff.
  cairo_arc(cr, 0, 0, r * 0.75, 0, 2 * M_PI);
  fill_lit(cr, {0, -r}, {0, r}, shade(p.trim, dim));
  stroke_outline(cr, p, lk.bulk.line);
  cairo_restore(cr);
}

// A shell plate capping the shoulder.
void pauldron(cairo_t* cr, const Look& lk, Point shoulder, double upper_angle, double dim) {
  const double r = lk.bulk.shoulder_r;
  cairo_save(cr);
  cairo_translate(cr, shoulder.x, shoulder.y);
  cairo_rotate(cr, (90 - upper_angle) * Deg);  // local +x runs down the upper arm
  smooth_closed(cr, {{-r * 0.9, -r * 0.2}, {-r * 0.5, -r}, {r * 0.4, -r * 1.05}, {r * 1.1, -r * 0.5}, {r * 1.2, 0},
                     {r * 1.1, r * 0.5}, {r * 0.4, r * 1.05}, {-r * 0.5, r}, {-r * 0.9, r * 0.2}});
  fill_lit(cr, {0, -r}, {r, r}, shade(lk.palette.top, dim));
  stroke_outline(cr, lk.palette, lk.bulk.line);
  cairo_move_to(cr, r * 0.45, -r * 0.95);
  cairo_curve_to(cr, r * 0.75, -r * 0.4, r * 0.75, r * 0.4, r * 0.45, r * 0.95);
  stroke_outline(cr, lk.palette, lk.bulk.line * 0.8);
  cairo_restore(cr);
}

void glove(cairo_t* cr, const Look& lk, Point hand, double angle, double dim) {
  const Palette& p = lk.palette;
  const double r = lk.bulk.hand_r;
  cairo_save(cr);
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, (90 - angle) * Deg);
  smooth_closed(cr, {{-r * 0.7, -r * 0.75}, {r * 0.3, -r * 1.0}, {r * 1.0, -r * 0.55}, {r * 1.1, r * 0.2},
                     {r * 0.7, r * 0.9}, {-r * 0.2, r * 0.95}, {-r * 0.8, r * 0.5}});
  fill_lit(cr, {0, -r}, {0, r}, shade(p.trim, dim));
  stroke_outline(cr, p, lk.bulk.line);
  // Thumb and a white cuff.
  cairo_move_to(cr, r * 0.1, r * 0.15);
  cairo_curve_to(cr, r * 0.5, r * 0.0, r * 0.8, r * 0.3, r * 0.6, r * 0.6);
  stroke_outline(cr, p, lk.bulk.line * 0.8);
  cairo_rectangle(cr, -r * 1.05, -r * 0.6, r * 0.4, r * 1.2);
  // The cuff's colour is fixed here and not taken from the palette, so it stays the same in a
  // kind's second colours.
  fill_lit(cr, {0, -r}, {0, r}, shade({0.95, 0.93, 0.88}, dim));
  stroke_outline(cr, p, lk.bulk.line * 0.8);
  cairo_restore(cr);
}

// Chooses sleeve colours and the hand by kit. The pincer goes on the near arm alone, so the far
// arm of the same kit ends in a plain fist, and gear matters only to the pincer, as its opening.
// The shoulder plate comes last because it has to cover the top of the upper arm.
void arm(cairo_t* cr, const Look& lk, Point shoulder, Point elbow, Point hand, double forearm_angle, bool near,
         double gear, double dim) {
  const Bulk& k = lk.bulk;
  const Palette& p = lk.palette;
  Rgb upper = p.top, lower = p.top;
  if (lk.kit == Kit::Claw) upper = p.legs;
  if (lk.kit == Kit::Fists) upper = lower = p.skin;
  capsule(cr, p, k.line, shoulder, k.arm_r, elbow, k.arm_r * 0.82, shade(upper, dim));
  capsule(cr, p, k.line, elbow, k.arm_r * 0.85, hand, k.wrist_r, shade(lower, dim));
  if (lk.kit == Kit::Claw) {  // a band where the shell of the forearm meets the elbow
    const Point band = along(elbow, forearm_angle, lk.build.forearm * 0.12);
    capsule(cr, p, k.line, elbow, k.arm_r * 0.75, band, k.arm_r * 0.75, shade(p.trim, dim * 0.8));
  }
  if (lk.kit == Kit::Claw && near)
    claw(cr, lk, hand, forearm_angle, gear, dim);
  else if (lk.kit == Kit::Fists)
    glove(cr, lk, hand, forearm_angle, dim);
  else
    fist(cr, lk, hand, forearm_angle, dim);
  if (lk.kit == Kit::Claw) pauldron(cr, lk, shoulder, angle_to(shoulder, elbow), dim);
}

void torso(cairo_t* cr, const Look& lk, const Skeleton& s) {
  const Bulk& k = lk.bulk;
  const Palette& p = lk.palette;
  const double t = lk.build.torso;
  cairo_save(cr);
  cairo_translate(cr, s.pelvis.x, s.pelvis.y);
  // From here the pelvis is the origin and the spine runs towards negative y, so heights are
  // written as -t times a fraction. A positive lean tips the shoulders forward.
  cairo_rotate(cr, s.j[Lean] * Deg);
  const std::vector<Point> outline_pts{{-k.hip_back, t * 0.1},     {k.hip_front, t * 0.1},
                                       {k.belly, -t * 0.35},       {k.chest, -t * 0.72},
                                       {k.chest * 0.55, -t * 0.97}, {-k.back * 0.5, -t * 1.0},
                                       {-k.back, -t * 0.8},        {-k.back * 0.85, -t * 0.45}};
  smooth_closed(cr, outline_pts);
  fill_lit(cr, {k.chest, -t}, {-k.back, 0}, p.top);
  cairo_save(cr);
  // The details below run past the body on purpose and are cut off at its edge. The clip lasts
  // until the inner restore. The outline also remains the current path, so the strokes of the next
  // two branches trace it as well.
  cairo_clip_preserve(cr);
  // Kind details inside the body outline.
  if (lk.kit == Kit::Claw) {  // shell plates across the back and belly
    for (int i = 1; i <= 3; ++i) {
      // The plate lines start at 0.38, 0.56 and 0.74 of the torso's height at the back and end
      // 0.08 lower in front, so they slope down towards the belly.
      cairo_move_to(cr, -k.back * 1.2, -t * (0.2 + 0.18 * i));
      cairo_curve_to(cr, -k.back * 0.3, -t * (0.24 + 0.18 * i), k.chest * 0.4, -t * (0.2 + 0.18 * i), k.chest * 1.2,
                     -t * (0.12 + 0.18 * i));
    }
    set_rgb(cr, shade(p.top, 0.45));
    cairo_set_line_width(cr, k.line * 0.9);
    cairo_stroke(cr);
  } else if (lk.kit == Kit::Rifle) {  // coat lapel and a chest strap
    cairo_move_to(cr, k.chest * 0.2, -t * 0.98);
    cairo_line_to(cr, k.chest * 0.9, -t * 0.45);
    cairo_move_to(cr, -k.back, -t * 0.85);
    cairo_line_to(cr, k.chest, -t * 0.25);
    set_rgb(cr, shade(p.top, 0.5));
    cairo_set_line_width(cr, k.line * 2.2);
    cairo_stroke(cr);
  } else {  // a singlet with a scooped neck over a bare chest
    // Drops the body outline left over from the clip; with it still in the path, the skin colour
    // would fill the whole torso instead of the neck opening.
    cairo_new_path(cr);
    cairo_arc(cr, k.chest * 0.35, -t * 1.0, t * 0.3, 0, 2 * M_PI);
    fill_lit(cr, {k.chest, -t}, {0, -t * 0.7}, p.skin);
    stroke_outline(cr, p, k.line);
    cairo_move_to(cr, -k.back * 0.6, -t * 1.05);
    cairo_curve_to(cr, -k.back * 0.4, -t * 0.7, -k.back * 0.1, -t * 0.6, k.chest * 0.2, -t * 0.55);
    set_rgb(cr, shade(p.top, 0.55));
    cairo_set_line_width(cr, k.line * 2);
    cairo_stroke(cr);
  }
  // Belt.
  cairo_rectangle(cr, -k.hip_back * 1.2, -t * 0.06, (k.hip_back + k.hip_front) * 1.3, t * 0.14);
  fill_lit(cr, {0, -t * 0.06}, {0, t * 0.08}, p.trim);
  // The belt's rectangle is still the current path after its fill, and without this the buckle's
  // colour would cover the belt too.
  cairo_new_path(cr);
  cairo_rectangle(cr, k.hip_front * 0.2, -t * 0.05, k.hip_front * 0.45, t * 0.12);
  set_rgb(cr, {0.95, 0.8, 0.35});
  cairo_fill(cr);
  cairo_restore(cr);
  // The outline is built again because details have replaced it and cairo's restore does not bring
  // a path back. It is stroked after the clip is lifted, so the line keeps its full width and
  // covers the cut ends of the details.
  smooth_closed(cr, outline_pts);
  stroke_outline(cr, p, k.line);
  cairo_restore(cr);
}

// Rak's hip plate: a shell guard over the top of the thigh.
void tasset(cairo_t* cr, const Look& lk, Point hip, Point knee, double dim) {
  // The plate is a little wider than the thigh and, with its rounded end at 1.08 of this length,
  // covers about 0.59 of the way to the knee.
  const double r = lk.bulk.leg_r * 1.15, len = std::hypot(knee.x - hip.x, knee.y - hip.y) * 0.55;
  cairo_save(cr);
  cairo_translate(cr, hip.x, hip.y);
  cairo_rotate(cr, std::atan2(knee.y - hip.y, knee.x - hip.x));
  smooth_closed(cr, {{-r * 0.3, -r}, {len * 0.6, -r * 1.05}, {len, -r * 0.6}, {len * 1.08, 0}, {len, r * 0.6},
                     {len * 0.6, r * 1.05}, {-r * 0.3, r}});
  fill_lit(cr, {0, -r}, {len, r}, shade(lk.palette.top, dim));
  stroke_outline(cr, lk.palette, lk.bulk.line);
  cairo_move_to(cr, len * 0.5, -r * 0.95);
  cairo_curve_to(cr, len * 0.6, -r * 0.3, len * 0.6, r * 0.3, len * 0.5, r * 0.95);
  stroke_outline(cr, lk.palette, lk.bulk.line * 0.8);
  cairo_restore(cr);
}

// Glaid's coat tails hang from the hips between the legs' swing.
void coat_tails(cairo_t* cr, const Look& lk, const Skeleton& s) {
  const Bulk& k = lk.bulk;
  const double len = lk.build.thigh * 0.85;
  const Point back = {s.pelvis.x - k.hip_back, s.pelvis.y};
  const Point front = {s.pelvis.x + k.hip_front * 0.7, s.pelvis.y};
  // Taking the smaller and larger hip angle, whichever leg each belongs to, keeps the tails from
  // swapping when the legs pass. Hips at 16 and -14 degrees give a back tail at -16.4 and a front
  // one at 9.6; walking keys with 26 and -22 give the same tails after the legs change places.
  const double swing_back = std::min(s.j[FarHip], s.j[NearHip]) * 0.6 - 8;
  const double swing_front = std::max(s.j[FarHip], s.j[NearHip]) * 0.6;
  const Point back_end = along(back, swing_back, len), front_end = along(front, swing_front, len * 0.9);
  cairo_new_path(cr);
  // The tails start 10 px above the pelvis so that the torso, painted next, hides their top edge.
  // They hang in frame coordinates and do not turn with the lean.
  cairo_move_to(cr, back.x, back.y - 10);
  cairo_line_to(cr, front.x, front.y - 10);
  cairo_curve_to(cr, front.x + 4, front.y + len * 0.4, front_end.x, front_end.y - len * 0.3, front_end.x, front_end.y);
  cairo_line_to(cr, back_end.x, back_end.y + 6);
  cairo_curve_to(cr, back_end.x - 6, back_end.y - len * 0.4, back.x - 6, back.y + len * 0.3, back.x, back.y - 10);
  cairo_close_path(cr);
  fill_lit(cr, front, back_end, shade(lk.palette.top, 0.85));
  stroke_outline(cr, lk.palette, k.line);
}

void head(cairo_t* cr, const Look& lk, const Skeleton& s) {
  const Palette& p = lk.palette;
  const double r = lk.build.head_r, line = lk.bulk.line;
  cairo_save(cr);
  cairo_translate(cr, s.head.x, s.head.y);
  // The head's tilt is added to the body's lean, so a tilt of 0 keeps the head in line with the
  // spine. The bare face is painted for each kit, and the headgear further down then covers parts
  // of it.
  cairo_rotate(cr, (s.j[Lean] + s.j[HeadTilt]) * Deg);
  // Neck, then the skull with a forward jaw.
  capsule(cr, p, line, {0, r * 0.6}, r * 0.42, {-r * 0.1, r * 1.5}, r * 0.45, shade(p.skin, 0.85));
  smooth_closed(cr, {{-r * 0.95, -r * 0.1}, {-r * 0.6, -r * 0.9}, {r * 0.3, -r * 1.0}, {r * 0.95, -r * 0.35},
                     {r * 1.08, r * 0.15}, {r * 0.85, r * 0.7}, {r * 0.3, r * 0.95}, {-r * 0.55, r * 0.75}});
  fill_lit(cr, {r, -r}, {-r, r}, p.skin);
  stroke_outline(cr, p, line);
  // Ear and nose.
  cairo_arc(cr, -r * 0.15, r * 0.05, r * 0.2, 0, 2 * M_PI);
  fill_lit(cr, {0, -r * 0.2}, {0, r * 0.2}, shade(p.skin, 0.9));
  stroke_outline(cr, p, line * 0.7);
  // The nose is left an open path: the fill closes it by itself, but the stroke does not, so no
  // line is drawn between nose and face.
  cairo_move_to(cr, r * 0.98, -r * 0.1);
  cairo_line_to(cr, r * 1.22, r * 0.22);
  cairo_line_to(cr, r * 1.0, r * 0.3);
  fill_lit(cr, {r, -r * 0.1}, {r, r * 0.3}, p.skin);
  stroke_outline(cr, p, line * 0.7);
  // Eye with a brow.
  cairo_save(cr);
  cairo_translate(cr, r * 0.62, -r * 0.12);
  // The squash applies only while the arc is added. The path keeps its flattened shape after the
  // restore, and the pupil that follows is round again.
  cairo_scale(cr, 1.0, 0.75);
  cairo_arc(cr, 0, 0, r * 0.17, 0, 2 * M_PI);
  cairo_restore(cr);
  set_rgb(cr, {1, 1, 1});
  cairo_fill(cr);
  cairo_arc(cr, r * 0.7, -r * 0.12, r * 0.08, 0, 2 * M_PI);
  set_rgb(cr, p.eye);
  cairo_fill(cr);
  cairo_move_to(cr, r * 0.4, -r * 0.38);
  cairo_line_to(cr, r * 0.95, -r * 0.28);
  stroke_outline(cr, p, line * 1.3);
  // Mouth.
  cairo_move_to(cr, r * 0.7, r * 0.52);
  cairo_line_to(cr, r * 0.95, r * 0.5);
  stroke_outline(cr, p, line * 0.7);

  if (lk.kit == Kit::Claw) {
    // Antennae sweeping back from the brow.
    for (double k : {1.0, 0.8}) {
      // Each antenna is stroked twice along one path, wide in the outline colour and then narrow
      // in the shell's, which leaves a dark rim on both sides. They come before the helmet so that
      // it hides their roots.
      cairo_move_to(cr, r * 0.5, -r * 0.8);
      cairo_curve_to(cr, r * 0.1, -r * 1.9 * k, -r * 1.6, -r * 2.0 * k, -r * 3.3 * k, -r * 1.0 * k);
      set_rgb(cr, p.outline);
      cairo_set_line_width(cr, line * 1.8);
      cairo_stroke_preserve(cr);
      set_rgb(cr, shade(p.top, 1.2));
      cairo_set_line_width(cr, line * 0.7);
      cairo_stroke(cr);
    }
    // Helmet shell with a spiked crest and a visor ridge over the eye.
    smooth_closed(cr, {{-r * 1.05, r * 0.5}, {-r * 1.05, -r * 0.4}, {-r * 0.5, -r * 1.1}, {r * 0.4, -r * 1.15},
                       {r * 1.1, -r * 0.45}, {r * 1.15, -r * 0.25}, {r * 0.3, -r * 0.35}, {-r * 0.35, r * 0.2}});
    fill_lit(cr, {r, -r}, {-r, r}, p.top);
    stroke_outline(cr, p, line);
    for (int i = 0; i < 4; ++i) {
      // The four spikes stand at -150, -120, -90 and -60 degrees, where -90 is straight up, so
      // they run from the back of the crown to the front. Each tip is turned a further 0.15
      // radians, which makes the spikes lean forward.
      const double a = (-150 + 30 * i) * Deg;
      const Point base{r * 1.05 * std::cos(a), r * 1.05 * std::sin(a)};
      const Point tip{r * 1.5 * std::cos(a + 0.15), r * 1.5 * std::sin(a + 0.15)};
      cairo_move_to(cr, base.x - r * 0.18 * std::sin(a), base.y + r * 0.18 * std::cos(a));
      cairo_line_to(cr, tip.x, tip.y);
      cairo_line_to(cr, base.x + r * 0.18 * std::sin(a), base.y - r * 0.18 * std::cos(a));
      cairo_close_path(cr);
      fill_lit(cr, tip, base, p.trim);
      stroke_outline(cr, p, line * 0.8);
    }
    // Glowing eye slit.
    cairo_move_to(cr, r * 0.45, -r * 0.15);
    cairo_line_to(cr, r * 0.95, -r * 0.1);
    set_rgb(cr, p.eye);
    cairo_set_line_width(cr, line * 1.6);
    cairo_stroke(cr);
  } else if (lk.kit == Kit::Rifle) {
    // Swept hair, then goggles strapped round the head.
    smooth_closed(cr, {{-r * 1.0, r * 0.3}, {-r * 1.25, -r * 0.5}, {-r * 0.6, -r * 1.15}, {r * 0.5, -r * 1.2},
                       {r * 1.05, -r * 0.6}, {r * 0.5, -r * 0.6}, {-r * 0.2, -r * 0.45}, {-r * 0.5, r * 0.1}});
    fill_lit(cr, {r, -r}, {-r, r}, p.hair);
    stroke_outline(cr, p, line);
    cairo_move_to(cr, -r * 0.95, -r * 0.35);
    cairo_line_to(cr, r * 0.4, -r * 0.2);
    set_rgb(cr, p.outline);
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
    // The lens covers the eye and brow painted earlier, as well as the front end of the strap, so
    // it must come after them. The eye colour shows here as the lower tone of the glass.
    smooth_closed(cr, {{r * 0.35, -r * 0.4}, {r * 1.02, -r * 0.35}, {r * 1.05, r * 0.05}, {r * 0.35, r * 0.05}});
    auto lens = linear(0, -r * 0.4, 0, r * 0.05);
    add_stop(lens.get(), 0, {0.75, 1.0, 1.0});
    add_stop(lens.get(), 1, p.eye);
    cairo_set_source(cr, lens.get());
    cairo_fill_preserve(cr);
    stroke_outline(cr, p, line);
  } else {
    // Shaved head with a headband whose ends flutter behind; a short thick beard.
    cairo_move_to(cr, -r * 0.95, -r * 0.3);
    cairo_line_to(cr, r * 0.98, -r * 0.55);
    cairo_line_to(cr, r * 1.02, -r * 0.32);
    cairo_line_to(cr, -r * 0.98, -r * 0.05);
    cairo_close_path(cr);
    fill_lit(cr, {0, -r * 0.6}, {0, 0}, p.trim);
    stroke_outline(cr, p, line * 0.8);
    for (double k : {0.0, 1.0}) {
      cairo_move_to(cr, -r * 0.9, -r * 0.2);
      // Both ribbons leave the same knot; the first ends at (-1.9 r, 0.2 r) and the second further
      // back and lower, at (-2.1 r, 0.6 r).
      cairo_curve_to(cr, -r * 1.3, -r * (0.1 + 0.3 * k), -r * 1.6, r * (0.1 + 0.2 * k), -r * (1.9 + 0.2 * k),
                     r * (0.2 + 0.4 * k));
      set_rgb(cr, p.outline);
      cairo_set_line_width(cr, line * 3.2);
      cairo_stroke_preserve(cr);
      set_rgb(cr, p.trim);
      cairo_set_line_width(cr, line * 1.6);
      cairo_stroke(cr);
    }
    // The beard is painted over the mouth line drawn with the face.
    smooth_closed(cr, {{-r * 0.2, r * 0.2}, {r * 0.4, r * 0.35}, {r * 1.0, r * 0.4}, {r * 0.95, r * 0.85},
                       {r * 0.4, r * 1.15}, {-r * 0.1, r * 0.8}});
    fill_lit(cr, {r, 0}, {0, r}, p.hair);
    stroke_outline(cr, p, line);
  }
  cairo_restore(cr);
}

// Cairo applies these steps to a point in reverse: the grip's pixel moves to the origin, the
// picture turns about it, and the result moves to the hand. The change stays on the context, so
// the caller must save before and restore after.
void place_rifle(cairo_t* cr, const RiflePlacement& r) {
  cairo_translate(cr, r.grip.x, r.grip.y);
  cairo_rotate(cr, r.tilt * Deg);
  cairo_translate(cr, -RifleGripX, -RifleGripY);
}
}  // namespace

// The near hand is the grip and the gear joint is the tilt in degrees; for the claw kit the same
// joint opens the pincer. Ask again after moving the near arm, since the placement follows the
// hand.
RiflePlacement rifle_in_hands(const Skeleton& s) { return {s.near_hand, s.j[Gear]}; }

// The same mapping as place_rifle, done by hand, so the two must change together. The grip's own
// pixel gives r.grip; at a tilt of 90 a point 50 px ahead of the grip lands 50 px straight below
// it.
Point rifle_point(const RiflePlacement& r, Point local) {
  const double dx = local.x - RifleGripX, dy = local.y - RifleGripY;
  const double c = std::cos(r.tilt * Deg), sn = std::sin(r.tilt * Deg);
  return {r.grip.x + dx * c - dy * sn, r.grip.y + dx * sn + dy * c};
}

void draw_fighter(const Canvas& c, const Look& lk, const Skeleton& s) {
  cairo_t* cr = c.cr();
  constexpr double Far = 0.72;  // limbs on the far side sit in shadow
  // Both arms hang from one shoulder point and both legs from the pelvis, so only order and
  // shading set the far side apart.
  arm(cr, lk, s.shoulder, s.far_elbow, s.far_hand, s.far_forearm_angle, false, 0, Far);
  leg(cr, lk, s.pelvis, s.far_knee, s.far_ankle, s.far_foot_turn, Far);
  if (lk.kit == Kit::Rifle) coat_tails(cr, lk, s);
  torso(cr, lk, s);
  leg(cr, lk, s.pelvis, s.near_knee, s.near_ankle, s.near_foot_turn, 1.0);
  if (lk.kit == Kit::Claw) tasset(cr, lk, s.pelvis, s.near_knee, 1.0);
  head(cr, lk, s);
  if (lk.kit == Kit::Rifle && s.hold == Hold::Hands) {
    const RiflePlacement r = rifle_in_hands(s);
    cairo_save(cr);
    place_rifle(cr, r);
    draw_rifle(cr);
    cairo_restore(cr);
    // keep_rifle_inside uses the same threshold when it makes room for the flash, so change both
    // together. A flash of 0.35 is drawn at 0.35 of full size, while a blended 0.2 shows nothing.
    if (s.j[Flash] > 0.3) {
      const Point muzzle = rifle_point(r, {RifleWidth, RifleBoreY});
      cairo_save(cr);
      cairo_translate(cr, muzzle.x, muzzle.y);
      cairo_rotate(cr, r.tilt * Deg);
      draw_muzzle_flash(cr, MuzzleFlashSize * s.j[Flash]);
      cairo_restore(cr);
    }
  }
  // Painted last so that the near hand closes over the rifle's grip and the arm crosses in front
  // of the body.
  arm(cr, lk, s.shoulder, s.near_elbow, s.near_hand, s.near_forearm_angle, true, s.j[Gear], 1.0);
}

}  // namespace brakmor::art
