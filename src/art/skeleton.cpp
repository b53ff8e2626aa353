/*
 * Turns joint angles into body points and blends keyframes into in-between poses. Keys first pass
 * through resolve_keys, which poses each one and bends its arms to their targets, storing the
 * answer as plain angles. blend_at then mixes those angles for a phase, and pose_skeleton places
 * the result. Points are frame pixels with y growing downward.
 */
#include "art/skeleton.h"

#include <algorithm>
#include <cmath>

namespace brakmor::art {

namespace {
constexpr double Deg = M_PI / 180.0;

double ease(double u) { return 0.5 - 0.5 * std::cos(u * M_PI); }

// Two bones from `root` so the end lands on the target; the middle joint bends below the line.
void two_bone(Point root, double a, double b, Point target, double& first, double& bend) {
  const double dx = target.x - root.x, dy = target.y - root.y;
  // Keeps the distance within what two bones can span, so the triangle exists and d is never zero.
  // A target too far away leaves the arm almost straight, pointing at it.
  const double d = std::clamp(std::hypot(dx, dy), std::abs(a - b) + 1e-3, a + b - 1e-3);
  const double toward = angle_to(root, target);
  // Law of cosines: bones 30 and 40 with d 50 give acos(0.6), about 53 degrees at the root, and a
  // bend of 90.
  const double at_root = std::acos(std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0, 1.0)) / Deg;
  first = toward - at_root;
  const Point mid = along(root, first, a);
  bend = angle_to(mid, target) - first;
  while (bend < -180) bend += 360;
  while (bend > 180) bend -= 360;
}
}  // namespace

Point along(Point from, double angle_deg, double length) {
  // Sine goes to x and cosine to y because angle 0 points down, not right; angle_to swaps its
  // atan2 arguments to match.
  return {from.x + length * std::sin(angle_deg * Deg), from.y + length * std::cos(angle_deg * Deg)};
}

double angle_to(Point from, Point to) { return std::atan2(to.x - from.x, to.y - from.y) / Deg; }

Skeleton pose_skeleton(const Build& b, const Joints& j, double floor_y) {
  Skeleton s{};
  s.j = j;
  // The height is provisional: the legs hang from y 0 until the floor shift below.
  s.pelvis = {b.pelvis_x + j[Shift], 0};
  const double near_shin = j[NearHip] - j[NearKnee], far_shin = j[FarHip] - j[FarKnee];
  s.near_knee = along(s.pelvis, j[NearHip], b.thigh);
  s.near_ankle = along(s.near_knee, near_shin, b.shin);
  s.far_knee = along(s.pelvis, j[FarHip], b.thigh);
  s.far_ankle = along(s.far_knee, far_shin, b.shin);
  // A shin swung back lifts the heel; one swung forward lifts the toes; in the air the toes point.
  auto foot_turn = [&](double shin) {
    // A shin at -50 turns the foot 35 degrees toes down; one at 20 turns it 6 toes up.
    const double t = shin < 0 ? std::min(-shin * 0.7, 55.0) : -std::min(shin * 0.3, 12.0);
    return t + (j[Rise] > 0 ? 25.0 : 0.0);
  };
  s.near_foot_turn = foot_turn(near_shin);
  s.far_foot_turn = foot_turn(far_shin);

  // The lowest point of either sole, or of a knee resting on the floor.
  const double sole = b.foot * 0.22;
  auto lowest_of_foot = [&](Point ankle, double turn) {
    const double c = std::cos(turn * Deg), sn = std::sin(turn * Deg);
    const double heel = ankle.y + sole + (-b.foot * 0.25) * sn;
    const double toe = ankle.y + sole * c + b.foot * 0.95 * sn;
    return std::max(heel, toe);
  };
  double lowest = std::max({lowest_of_foot(s.near_ankle, s.near_foot_turn),
                            lowest_of_foot(s.far_ankle, s.far_foot_turn), s.near_knee.y + b.thigh * 0.12,
                            s.far_knee.y + b.thigh * 0.12});
  // With the floor at 200, no rise and a lowest point of 150, all moves down 50. This must come
  // before the torso and arms, which are built from the moved pelvis.
  const double dy = floor_y - j[Rise] - lowest;
  for (Point* p : {&s.pelvis, &s.near_knee, &s.near_ankle, &s.far_knee, &s.far_ankle}) p->y += dy;

  // Leaning forward lowers the angle: a lean of 10 gives 170, up and slightly to the right.
  const double up = 180 - j[Lean];
  s.neck = along(s.pelvis, up, b.torso);
  s.shoulder = along(s.pelvis, up, b.torso * 0.86);
  s.head = along(s.neck, up - j[HeadTilt], b.neck + b.head_r);
  s.near_elbow = along(s.shoulder, j[NearShoulder], b.upper_arm);
  s.near_forearm_angle = j[NearShoulder] + j[NearElbow];
  s.near_hand = along(s.near_elbow, s.near_forearm_angle, b.forearm);
  s.far_elbow = along(s.shoulder, j[FarShoulder], b.upper_arm);
  s.far_forearm_angle = j[FarShoulder] + j[FarElbow];
  s.far_hand = along(s.far_elbow, s.far_forearm_angle, b.forearm);
  s.hold = Hold::Slung;
  return s;
}

void reach_near_arm(const Build& b, Skeleton& s, Point target, double extra) {
  double first = 0, bend = 0;
  // Solving with the longer forearm puts the strike tip on the target; the hand itself is placed
  // short of it by `extra`.
  two_bone(s.shoulder, b.upper_arm, b.forearm + extra, target, first, bend);
  s.j[NearShoulder] = first;
  s.j[NearElbow] = bend;
  s.near_elbow = along(s.shoulder, first, b.upper_arm);
  s.near_forearm_angle = first + bend;
  s.near_hand = along(s.near_elbow, s.near_forearm_angle, b.forearm);
}

void reach_far_arm(const Build& b, Skeleton& s, Point target) {
  double first = 0, bend = 0;
  two_bone(s.shoulder, b.upper_arm, b.forearm, target, first, bend);
  s.j[FarShoulder] = first;
  s.j[FarElbow] = bend;
  s.far_elbow = along(s.shoulder, first, b.upper_arm);
  s.far_forearm_angle = first + bend;
  s.far_hand = along(s.far_elbow, s.far_forearm_angle, b.forearm);
}

std::vector<Key> resolve_keys(const Build& b, std::vector<Key> keys, double floor_y) {
  for (Key& k : keys) {
    Skeleton s = pose_skeleton(b, k.j, floor_y);
    // Only a slung rifle leaves the hand striking, so only then does the reach go beyond it;
    // otherwise the target is the grip.
    if (k.has_target()) reach_near_arm(b, s, k.target, k.hold == Hold::Slung ? b.reach_extra : 0.0);
    if (k.has_far_target()) reach_far_arm(b, s, k.far_target);
    k.j = s.j;
  }
  return keys;
}

Key blend_at(const std::vector<Key>& keys, double phase) {
  const size_t n = keys.size();
  // Keys must be non-empty and in rising order of `at`. A phase before the first key stays with
  // the last one, which wraps round.
  size_t i = n - 1;
  for (size_t k = 0; k < n; ++k)
    if (keys[k].at <= phase + 1e-9) i = k;
  const Key& a = keys[i];
  const Key& b = keys[(i + 1) % n];
  double span = b.at - a.at;
  double into = phase - a.at;
  // From a key at 0.8 to one at 0.2 the span is 0.4; phase 0.1 is 0.3 into it, three quarters
  // before easing.
  if (span <= 0) span += 1.0;
  if (into < 0) into += 1.0;
  const double u = n == 1 ? 0.0 : ease(std::clamp(into / span, 0.0, 1.0));
  Key out = a;
  // Angles mix as plain numbers, so 170 to -170 swings through 0, not through 180.
  for (int j = 0; j < JointCount; ++j) out.j[j] = a.j[j] + (b.j[j] - a.j[j]) * u;
  // A rifle left to the game's overlay only on the overlay keys themselves; in-betweens draw it.
  out.hold = (u <= 1e-9 || a.hold == b.hold) ? a.hold : (a.hold == Hold::Overlay ? b.hold : a.hold);
  out.target = out.far_target = {-1, -1};
  return out;
}

}  // namespace brakmor::art
