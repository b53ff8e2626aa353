#include "Rak_code/loading_of_picters_Rak.h"
#include "art/fighter_look.h"

namespace brakmor::art {

// Rak: a tall armoured brawler with a crayfish pincer on his lead arm, the longest reach of all.
FighterArt rak_art() {
  FighterArt art{GalleryRak, {}, {}};
  art.look.build = {.head_r = 24, .neck = 10, .torso = 118, .upper_arm = 88, .forearm = 82, .thigh = 96,
                    .shin = 95, .foot = 48, .pelvis_x = 150, .reach_extra = 58};
  art.look.bulk = {.hip_back = 26, .hip_front = 24, .belly = 26, .chest = 32, .back = 30, .shoulder_r = 20,
                   .arm_r = 14, .wrist_r = 11, .leg_r = 17, .ankle_r = 10, .hand_r = 13, .line = 3};
  art.look.palette = {.skin = {0.93, 0.72, 0.58}, .top = {0.78, 0.16, 0.10}, .trim = {0.95, 0.55, 0.15},
                      .legs = {0.22, 0.2, 0.26}, .boots = {0.35, 0.1, 0.08}, .hair = {0.2, 0.1, 0.05},
                      .eye = {1.0, 0.75, 0.1}, .outline = {0.08, 0.04, 0.05}};
  art.look.kit = Kit::Claw;
  // Joints: lean head  near shoulder/elbow  far shoulder/elbow  near hip/knee  far hip/knee  rise shift claw flash
  art.poses[Pose::Idle] = {
      {0.0, {8, -5, 40, 70, 20, 95, 22, 25, -18, 12, 0, 0, 0.1, 0}},
      {0.5, {11, -2, 34, 78, 16, 100, 25, 34, -16, 20, 0, 2, 0.45, 0}},
  };
  art.poses[Pose::Walk] = {
      {0.0, {10, -4, 48, 62, 10, 80, 28, 6, -24, 12, 0, 0, 0.2, 0}},
      {0.25, {12, -4, 40, 70, 22, 75, 2, 10, 12, 65, 0, 0, 0.2, 0}},
      {0.5, {10, -4, 32, 78, 32, 65, -24, 12, 28, 6, 0, 0, 0.2, 0}},
      {0.75, {12, -4, 40, 70, 22, 75, 12, 65, 2, 10, 0, 0, 0.2, 0}},
  };
  art.poses[Pose::Jump] = {
      {0.0, {6, -8, 120, 35, 145, 25, 62, 100, 22, 105, 2, 0, 0.6, 0}},
  };
  art.poses[Pose::GroundAttack] = {
      {0.0, {8, -5, 40, 70, 20, 95, 22, 25, -18, 12, 0, 0, 0.1, 0}},
      {0.2, {-4, -8, -25, 110, 35, 90, 22, 18, -24, 30, 0, -12, 0.95, 0}},
      {0.4, {24, -12, 70, 10, -30, 45, 48, 48, -30, 5, 0, 26, 0.0, 0}, {350, 200}},
      {0.5, {24, -12, 70, 10, -30, 45, 48, 48, -30, 5, 0, 26, 0.0, 0}, {350, 200}},
      {0.7, {14, -6, 55, 50, 0, 80, 35, 35, -24, 10, 0, 12, 0.3, 0}},
  };
  art.poses[Pose::AirAttack] = {
      {0.0, {6, -8, 120, 35, 145, 25, 62, 100, 22, 105, 2, 0, 0.6, 0}},
      {0.22, {-10, -10, 165, 45, 120, 40, 70, 110, 30, 100, 2, -8, 1.0, 0}},
      {0.45, {22, -14, 100, 0, -20, 50, 45, 75, -10, 60, 2, 16, 0.0, 0}, {350, 250}},
      {0.56, {22, -14, 100, 0, -20, 50, 45, 75, -10, 60, 2, 16, 0.0, 0}, {350, 250}},
      {0.8, {12, -10, 100, 50, 60, 60, 55, 90, 10, 90, 2, 6, 0.4, 0}},
  };
  return art;
}

}  // namespace brakmor::art
