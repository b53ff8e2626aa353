#include "Rumble_code/loading_of_picters_Rumble.h"
#include "art/fighter_look.h"

namespace brakmor::art {

// Rumble: short, wide and quick, a bare-knuckle boxer with wrapped fists and a bouncing guard.
FighterArt rumble_art() {
  FighterArt art{GaleryRumble, {}, {}};
  art.look.build = {.head_r = 26, .neck = 5, .torso = 92, .upper_arm = 64, .forearm = 58, .thigh = 64,
                    .shin = 60, .foot = 40, .pelvis_x = 92, .reach_extra = 20};
  art.look.bulk = {.hip_back = 34, .hip_front = 32, .belly = 50, .chest = 46, .back = 40, .shoulder_r = 22,
                   .arm_r = 20, .wrist_r = 15, .leg_r = 20, .ankle_r = 12, .hand_r = 21, .line = 3};
  art.look.palette = {.skin = {0.72, 0.5, 0.36}, .top = {0.36, 0.22, 0.55}, .trim = {0.85, 0.15, 0.15},
                      .legs = {0.2, 0.28, 0.55}, .boots = {0.16, 0.12, 0.1}, .hair = {0.32, 0.2, 0.11},
                      .eye = {0.15, 0.1, 0.05}, .outline = {0.06, 0.04, 0.06}};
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
  art.poses[Pose::GroundAttack] = {
      {0.0, {10, -4, 50, 100, 30, 115, 25, 30, -20, 20, 0, 0, 0, 0}},
      {1.0 / 6, {12, -6, 0, 0, 25, 118, 32, 30, -24, 12, 0, 4, 0, 0}, {236, 134}},
      {2.0 / 6, {8, -4, 40, 110, 40, 105, 25, 30, -20, 20, 0, 2, 0, 0}},
      {3.0 / 6, {22, -6, 15, 140, 78, 18, 30, 34, -30, 8, 0, 8, 0, 0}, {-1, -1}, Hold::Slung, {221, 97}},
      {4.0 / 6, {10, -4, 50, 100, 35, 110, 25, 30, -20, 20, 0, 2, 0, 0}},
      {5.0 / 6, {13, -5, 0, 0, 28, 115, 32, 32, -24, 14, 0, 5, 0, 0}, {238, 138}},
  };
  art.poses[Pose::AirAttack] = {
      {0.0, {5, -6, 95, 70, 70, 85, 70, 110, 25, 110, 2, 0, 0, 0}},
      {0.25, {-12, -8, 100, 90, 90, 95, 60, 100, 20, 100, 2, -6, 0, 0}},
      {0.5, {26, -10, 0, 0, 25, 70, 50, 85, 0, 70, 2, 6, 0, 0}, {216, 236}, Hold::Slung, {192, 150}},
      {0.625, {29, -8, 0, 0, 20, 80, 54, 90, 4, 76, 2, 8, 0, 0}, {216, 236}, Hold::Slung, {192, 150}},
      {0.8, {12, -8, 110, 60, 80, 70, 65, 100, 20, 100, 2, 4, 0, 0}},
  };
  return art;
}

}  // namespace brakmor::art
