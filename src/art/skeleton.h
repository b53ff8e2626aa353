#pragma once
#include <array>
#include <vector>

namespace brakmor::art {

// Joint values of one pose. Angles in degrees: limbs 0 = straight down, 90 = forward (the fighter
// faces right), 180 = up. Shoulders and hips are absolute; an elbow bends the forearm forward/up,
// a knee folds the shin backward.
enum Joint {
  Lean,          // torso tilt forward from upright
  HeadTilt,      // head nod forward
  NearShoulder,
  NearElbow,
  FarShoulder,
  FarElbow,
  NearHip,
  NearKnee,
  FarHip,
  FarKnee,
  Rise,          // px the lowest foot is lifted off the frame's floor
  Shift,         // px the pelvis moves forward
  Gear,          // the kind's gear: claw opening 0..1, or the rifle's tilt in degrees
  Flash,         // 0..1 muzzle flash
  JointCount
};
using Joints = std::array<double, JointCount>;

struct Point {
  double x, y;
};

// How a gunner carries the rifle in a pose.
enum class Hold { Slung, Hands, Overlay };  // Overlay: in the hands but left out, the game lays it on

// One keyframe: when in the cycle (0..1), the joints, and optionally where the near hand's strike tip
// must land (frame pixels) or, for a rifle in the hands, where its grip sits; likewise the far hand.
struct Key {
  double at;
  Joints j;
  Point target{-1, -1};
  Hold hold = Hold::Slung;
  Point far_target{-1, -1};  // where the far hand must be, when it matters
  bool has_target() const { return target.x >= 0; }
  bool has_far_target() const { return far_target.x >= 0; }
};

// Body sizes in pixels.
struct Build {
  double head_r, neck, torso, upper_arm, forearm, thigh, shin, foot;
  double pelvis_x;      // where the hips stand across the frame
  double reach_extra;   // strike tip beyond the hand, along the forearm
};

// Where every joint ended up in the frame.
struct Skeleton {
  Joints j;
  Hold hold;
  Point pelvis, neck, shoulder, head;
  Point near_elbow, near_hand, far_elbow, far_hand;
  Point near_knee, near_ankle, far_knee, far_ankle;
  double near_foot_turn, far_foot_turn;  // degrees, clockwise: toes down
  double near_forearm_angle, far_forearm_angle;
};

Point along(Point from, double angle_deg, double length);
double angle_to(Point from, Point to);  // in the limb convention above

// Places the body: legs first, then everything moves so the lowest foot stands `Rise` above the
// frame floor at floor_y.
Skeleton pose_skeleton(const Build& b, const Joints& j, double floor_y);

// Bends the near arm so its strike tip (or hand, with extra = 0) reaches the target when it can.
void reach_near_arm(const Build& b, Skeleton& s, Point target, double extra);
// Bends the far arm so its hand reaches the target.
void reach_far_arm(const Build& b, Skeleton& s, Point target);

// Solves the arm targets of every key once, so in-betweens blend plain joint values.
std::vector<Key> resolve_keys(const Build& b, std::vector<Key> keys, double floor_y);

// The joints at `phase` (0..1) of a cycle whose last key flows back into the first, eased in and out.
Key blend_at(const std::vector<Key>& keys, double phase);

}  // namespace brakmor::art
