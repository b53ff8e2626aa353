#include <algorithm>

#include "Rumble_code/Rumble.h"
#include "Rumble_code/loading_of_picters_Rumble.h"
#include "art/fighter_look.h"
#include "art/strike_plan.h"

namespace brakmor::art {

namespace {
// A glove's knuckles lie this far ahead of the strike tip the arm is aimed at, and this many hand radii
// ahead of the hand's centre.
constexpr double KnucklesPastTip = 3;
constexpr double GloveFront = 1.1;
// How far a striking glove passes the frame's front column, so that column is covered at the strike.
constexpr double KnucklesPastEdge = 2;
// In the air the jump moves him up to 30 px between the frame on screen and the strike, so the two fists
// stacked there cover that column over the whole height the strike can fall at.
constexpr double AirKnucklesPastEdge = 6;
// The first tick of a jump lifts him 25 px (his very first jump) or 30 px before its strike counts.
constexpr double FirstJumpLift = 28;
}  // namespace

// Rumble: short, wide and quick, a bare-knuckle boxer with wrapped fists and a bouncing guard.
FighterArt rumble_art() {
  FighterArt art{&Rumble, GaleryRumble, {}, {}, {}};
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
  // Green and yellow where the first is purple, red and blue.
  art.second_palette = {.skin = {0.72, 0.5, 0.36},
                        .top = {0.16, 0.55, 0.22},
                        .trim = {0.98, 0.82, 0.1},
                        .legs = {0.42, 0.32, 0.2},
                        .boots = {0.1, 0.1, 0.1},
                        .hair = {0.08, 0.06, 0.05},
                        .eye = {0.15, 0.1, 0.05},
                        .outline = {0.04, 0.06, 0.03}};
  art.look.kit = Kit::Fists;
  // Facing left his strikes land 20 px beyond his mirrored frame, so every fist that strikes reaches the
  // frame's front column itself: the knuckles pass it by a hair and touch the edge the game mirrors to the
  // strike's side.
  const StrikeSight ground = strike_sight(Rumble, GaleryRumble, Pose::GroundAttack);
  const StrikeSight air = strike_sight(Rumble, GaleryRumble, Pose::AirAttack);
  const double edge = GaleryRumble.frame_width - 1;
  const double jab = edge - KnucklesPastTip + KnucklesPastEdge;                      // a near fist's tip
  const double cross = edge - GloveFront * art.look.bulk.hand_r + KnucklesPastEdge;  // a far fist's centre
  const double head = ground.right.y;
  // A strike on the first tick of a hold or of a jump shows the frame chosen before it: his stance, his walk
  // or his ground attack. So he fights in the old bare-knuckle guard, both fists out in front, one at the
  // ground strike's height and one where the air strike lands after the jump's first lift.
  const double lifted = air.right.y - FirstJumpLift;
  // Joints: lean head  near shoulder/elbow  far shoulder/elbow  near hip/knee  far hip/knee  rise shift gear flash
  art.poses[Pose::Idle] = {
      {0.0,
       {20, -8, 50, 100, 30, 115, 25, 30, -20, 20, 0, 20, 0, 0},
       {jab - 1, head - 3},
       Hold::Slung,
       {cross, lifted}},
      {0.42,
       {24, -4, 42, 110, 24, 122, 30, 50, -17, 40, 0, 23, 0, 0},
       {jab, head - 5},
       Hold::Slung,
       {cross, lifted + 2}},
  };
  art.poses[Pose::Walk] = {
      {0.0, {20, -8, 55, 95, 25, 115, 30, 8, -24, 14, 0, 20, 0, 0}, {jab, head - 4}, Hold::Slung, {cross, lifted}},
      {0.25, {22, -8, 48, 100, 30, 112, 2, 12, 14, 70, 0, 20, 0, 0}, {jab, head - 3}, Hold::Slung, {cross, lifted + 1}},
      {0.5, {20, -8, 42, 104, 36, 108, -24, 14, 30, 8, 0, 20, 0, 0}, {jab, head - 4}, Hold::Slung, {cross, lifted}},
      {0.75, {22, -8, 48, 100, 30, 112, 14, 70, 2, 12, 0, 20, 0, 0}, {jab, head - 5}, Hold::Slung, {cross, lifted + 1}},
  };
  // Rumble keeps striking every few ticks and the game shows his ground-attack frames on strike ticks in
  // every order, so the attack is a flurry: jab, cross, jab, each frame with a fist out at the strike point
  // and the other low, where a jump out of the flurry strikes.
  art.poses[Pose::GroundAttack] = {
      {0.0, {20, -8, 0, 0, 25, 118, 32, 30, -24, 12, 0, 20, 0, 0}, {jab, head - 4}, Hold::Slung, {cross, lifted}},
      {1.0 / 6,
       {24, -8, 0, 0, 60, 60, 32, 32, -24, 12, 0, 22, 0, 0},
       {jab, lifted - 4},
       Hold::Slung,
       {cross, head - 2}},
      {2.0 / 6,
       {28, -8, 45, 105, 78, 18, 30, 34, -30, 8, 0, 24, 0, 0},
       {jab, lifted - 2},
       Hold::Slung,
       {cross, head - 4}},
      {3.0 / 6,
       {26, -7, 35, 110, 78, 18, 30, 34, -28, 10, 0, 23, 0, 0},
       {jab, lifted - 3},
       Hold::Slung,
       {cross, head - 3}},
      {4.0 / 6,
       {21, -7, 0, 0, 28, 115, 32, 32, -24, 14, 0, 21, 0, 0},
       {jab, head - 3},
       Hold::Slung,
       {cross, lifted + 1}},
      {5.0 / 6,
       {25, -8, 0, 0, 55, 70, 32, 32, -24, 12, 0, 22, 0, 0},
       {jab, lifted - 5},
       Hold::Slung,
       {cross, head - 1}},
  };
  // In the air he hammers with both fists, one above the other, because the jump carries him up to 30 px
  // between the frame on screen and the strike.
  const double low = air.right.y;
  const double hammer = jab + AirKnucklesPastEdge - KnucklesPastEdge,
               hammer_far = cross + AirKnucklesPastEdge - KnucklesPastEdge;
  const Joints tuck{5, -6, 95, 70, 70, 85, 70, 110, 25, 110, 2, 0, 0, 0};
  const Joints hammer_a{46, -24, 0, 0, 25, 70, 50, 85, 0, 70, 2, 26, 0, 0};
  const Joints hammer_b{50, -22, 0, 0, 20, 80, 54, 90, 4, 76, 2, 28, 0, 0};
  art.poses[Pose::AirAttack] = {
      {0.0, tuck},
      {1.0 / 8, hammer_a, {hammer, low - 12}, Hold::Slung, {hammer_far, low + 18}},
      {2.0 / 8, hammer_b, {hammer, low - 13}, Hold::Slung, {hammer_far, low + 21}},
      {3.0 / 8, hammer_a, {hammer, low - 13}, Hold::Slung, {hammer_far, low + 19}},
      {4.0 / 8, hammer_b, {hammer, low - 13}, Hold::Slung, {hammer_far, low + 20}},
      {5.0 / 8, hammer_a, {hammer, low - 12}, Hold::Slung, {hammer_far, low + 19}},
      {6.0 / 8, hammer_b, {hammer, low - 13}, Hold::Slung, {hammer_far, low + 19}},
      {7.0 / 8, hammer_a, {hammer, low - 13}, Hold::Slung, {hammer_far, low + 18}},
  };
  // An attack pressed in flight strikes first on the jump frame, anywhere from the rise to the fall: so he
  // jumps with his knees tucked and both fists already stacked out front, the hammer ready to fall.
  art.poses[Pose::Jump] = {
      {0.0,
       {40, -20, 0, 0, 25, 75, 75, 115, 30, 115, 2, 24, 0, 0},
       {hammer, low - 12},
       Hold::Slung,
       {hammer_far, low + 18}},
  };
  return art;
}

}  // namespace brakmor::art
