#include <algorithm>

#include "Rumble_code/Rumble.h"
#include "Rumble_code/loading_of_picters_Rumble.h"
#include "art/fighter_look.h"
#include "art/strike_plan.h"

namespace brakmor::art {

namespace {
// How far a fist's front stays from the frame's edge column, which is kept clear of the figure.
constexpr double FistFront = 5;
}  // namespace

// Rumble: short, wide and quick, a bare-knuckle boxer with wrapped fists and a bouncing guard.
FighterArt rumble_art() {
  FighterArt art{&Rumble, GaleryRumble, {}, {}};
  art.look.build = {.head_r = 26,
                    .neck = 5,
                    .torso = 92,
                    .upper_arm = 64,
                    .forearm = 58,
                    .thigh = 64,
                    .shin = 60,
                    .foot = 40,
                    .pelvis_x = 92,
                    .reach_extra = 20};
  art.look.bulk = {.hip_back = 34,
                   .hip_front = 32,
                   .belly = 50,
                   .chest = 46,
                   .back = 40,
                   .shoulder_r = 22,
                   .arm_r = 20,
                   .wrist_r = 15,
                   .leg_r = 20,
                   .ankle_r = 12,
                   .hand_r = 21,
                   .line = 3};
  art.look.palette = {.skin = {0.72, 0.5, 0.36},
                      .top = {0.36, 0.22, 0.55},
                      .trim = {0.85, 0.15, 0.15},
                      .legs = {0.2, 0.28, 0.55},
                      .boots = {0.16, 0.12, 0.1},
                      .hair = {0.32, 0.2, 0.11},
                      .eye = {0.15, 0.1, 0.05},
                      .outline = {0.06, 0.04, 0.06}};
  art.look.kit = Kit::Fists;
  // Joints: lean head  near shoulder/elbow  far shoulder/elbow  near hip/knee  far hip/knee  rise shift gear flash
  art.poses[Pose::Idle] = {
      {0.0, {10, -4, 50, 100, 30, 115, 25, 30, -20, 20, 0, 0, 0, 0}},
      {0.42, {14, 0, 42, 110, 24, 122, 30, 50, -17, 40, 0, 3, 0, 0}},
  };
  art.poses[Pose::Walk] = {
      {0.0, {12, -4, 55, 95, 25, 115, 30, 8, -24, 14, 0, 0, 0, 0}},
      {0.25, {14, -4, 48, 100, 30, 112, 2, 12, 14, 70, 0, 0, 0, 0}},
      {0.5, {12, -4, 42, 104, 36, 108, -24, 14, 30, 8, 0, 0, 0, 0}},
      {0.75, {14, -4, 48, 100, 30, 112, 14, 70, 2, 12, 0, 0, 0, 0}},
  };
  art.poses[Pose::Jump] = {
      {0.0, {5, -6, 95, 70, 70, 85, 70, 110, 25, 110, 2, 0, 0, 0}},
  };
  // Rumble keeps striking every few ticks and the game shows his ground-attack frames on strike ticks in
  // every order, so the attack is a flurry: jab, cross, jab, each frame with a fist out at the strike point.
  // Facing left the strike lands beyond his mirrored frame; the fists reach for the frame's edge.
  const StrikeSight ground = strike_sight(Rumble, GaleryRumble, Pose::GroundAttack);
  const double edge = GaleryRumble.frame_width - 1 - FistFront - art.look.bulk.hand_r;  // a fist's centre, furthest
  const double front = std::min(ground.left.x, edge + art.look.build.reach_extra);      // the jab's tip
  const double head = ground.right.y;
  const Point near_guard{-1, -1};
  art.poses[Pose::GroundAttack] = {
      {0.0, {12, -6, 0, 0, 25, 118, 32, 30, -24, 12, 0, 4, 0, 0}, {front - 2, head - 2}},
      {1.0 / 6,
       {16, -6, 0, 0, 60, 60, 32, 32, -24, 12, 0, 6, 0, 0},
       {front - 8, head + 4},
       Hold::Slung,
       {edge - 14, head - 8}},
      {2.0 / 6, {22, -6, 45, 105, 78, 18, 30, 34, -30, 8, 0, 8, 0, 0}, near_guard, Hold::Slung, {edge - 1, head + 2}},
      {3.0 / 6, {20, -5, 35, 110, 78, 18, 30, 34, -28, 10, 0, 7, 0, 0}, near_guard, Hold::Slung, {edge - 4, head + 8}},
      {4.0 / 6, {13, -5, 0, 0, 28, 115, 32, 32, -24, 14, 0, 5, 0, 0}, {front, head}},
      {5.0 / 6,
       {17, -6, 0, 0, 55, 70, 32, 32, -24, 12, 0, 6, 0, 0},
       {front - 6, head + 6},
       Hold::Slung,
       {edge - 12, head - 6}},
  };
  // In the air he hammers with both fists, one above the other, because the jump carries him up to 30 px
  // between the frame on screen and the strike.
  const StrikeSight air = strike_sight(Rumble, GaleryRumble, Pose::AirAttack);
  const double low = air.right.y;
  art.poses[Pose::AirAttack] = {
      {0.0, {5, -6, 95, 70, 70, 85, 70, 110, 25, 110, 2, 0, 0, 0}},
      {1.0 / 8,
       {32, -14, 0, 0, 25, 70, 50, 85, 0, 70, 2, 12, 0, 0},
       {front - 3, low - 8},
       Hold::Slung,
       {edge - 2, low + 14}},
      {2.0 / 8,
       {36, -12, 0, 0, 20, 80, 54, 90, 4, 76, 2, 14, 0, 0},
       {front - 8, low - 4},
       Hold::Slung,
       {edge - 3, low + 18}},
      {3.0 / 8,
       {32, -14, 0, 0, 25, 70, 50, 85, 0, 70, 2, 12, 0, 0},
       {front - 3, low - 10},
       Hold::Slung,
       {edge - 6, low + 18}},
      {4.0 / 8,
       {36, -12, 0, 0, 20, 80, 54, 90, 4, 76, 2, 14, 0, 0},
       {front - 6, low - 6},
       Hold::Slung,
       {edge - 3, low + 12}},
      {5.0 / 8,
       {32, -14, 0, 0, 25, 70, 50, 85, 0, 70, 2, 12, 0, 0},
       {front - 3, low - 9},
       Hold::Slung,
       {edge - 4, low + 12}},
      {6.0 / 8,
       {36, -12, 0, 0, 20, 80, 54, 90, 4, 76, 2, 14, 0, 0},
       {front - 8, low - 3},
       Hold::Slung,
       {edge - 3, low + 18}},
      {7.0 / 8,
       {32, -14, 0, 0, 25, 70, 50, 85, 0, 70, 2, 12, 0, 0},
       {front - 3, low - 8},
       Hold::Slung,
       {edge - 3, low + 14}},
  };
  return art;
}

}  // namespace brakmor::art
