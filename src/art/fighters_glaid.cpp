#include "Glaid_code/loading_of_picters_Glaid.h"
#include "art/fighter_look.h"
#include "art/props.h"

namespace brakmor::art {

// Glaid: a lean gunner in a long coat who never lets go of the rifle. On the ground the shot is
// taken from a kneel with the rifle level at hip height (the game lays its rifle picture over
// those two frames), in the air the rifle points down and forward.
FighterArt glaid_art() {
  FighterArt art{GalleryGlaid, {}, {}};
  art.look.build = {.head_r = 25, .neck = 8, .torso = 110, .upper_arm = 82, .forearm = 78, .thigh = 93,
                    .shin = 93, .foot = 46, .pelvis_x = 140, .reach_extra = 0};
  art.look.bulk = {.hip_back = 22, .hip_front = 21, .belly = 22, .chest = 27, .back = 25, .shoulder_r = 16,
                   .arm_r = 14, .wrist_r = 11, .leg_r = 16, .ankle_r = 10, .hand_r = 12, .line = 3};
  art.look.palette = {.skin = {0.86, 0.66, 0.5}, .top = {0.18, 0.45, 0.42}, .trim = {0.55, 0.4, 0.22},
                      .legs = {0.25, 0.24, 0.22}, .boots = {0.2, 0.15, 0.12}, .hair = {0.32, 0.2, 0.14},
                      .eye = {0.1, 0.8, 0.95}, .outline = {0.05, 0.07, 0.08}};
  art.look.kit = Kit::Rifle;
  constexpr Hold H = Hold::Hands;
  constexpr Point OverlayGrip{OverlayRifleX + RifleGripX, OverlayRifleY + RifleGripY};
  // Joints: lean head  near shoulder/elbow  far shoulder/elbow  near hip/knee  far hip/knee  rise shift tilt flash
  // Targets put the rifle's grip; the far hand follows the rifle by itself.
  art.poses[Pose::Idle] = {
      {0.0, {6, -3, 0, 0, 0, 0, 16, 14, -14, 8, 0, 0, 40, 0}, {195, 205}, H},
      {0.42, {8, 0, 0, 0, 0, 0, 18, 22, -12, 15, 0, 2, 36, 0}, {199, 207}, H},
  };
  art.poses[Pose::Walk] = {
      {0.0, {8, -3, 0, 0, 0, 0, 26, 6, -22, 12, 0, 0, 40, 0}, {198, 208}, H},
      {0.25, {10, -3, 0, 0, 0, 0, 2, 10, 12, 62, 0, 0, 42, 0}, {200, 200}, H},
      {0.5, {8, -3, 0, 0, 0, 0, -22, 12, 26, 6, 0, 0, 40, 0}, {198, 208}, H},
      {0.75, {10, -3, 0, 0, 0, 0, 12, 62, 2, 10, 0, 0, 42, 0}, {200, 200}, H},
  };
  art.poses[Pose::Jump] = {
      {0.0, {4, -6, 0, 0, 0, 0, 60, 100, 20, 105, 2, 0, -45, 0}, {205, 185}, H},
  };
  art.poses[Pose::AirAttack] = {
      {0.0, {4, -6, 0, 0, 0, 0, 60, 100, 20, 105, 2, 0, -45, 0}, {205, 185}, H},
      {0.2, {14, 8, 0, 0, 0, 0, 55, 80, 10, 90, 2, 0, 45, 0}, {200, 195}, H},
      {0.3, {10, 6, 0, 0, 0, 0, 55, 80, 10, 90, 2, -4, 38, 1}, {182, 186}, H},
      {0.4, {14, 8, 0, 0, 0, 0, 55, 80, 10, 90, 2, 0, 45, 0}, {200, 195}, H},
      {0.5, {10, 6, 0, 0, 0, 0, 55, 80, 10, 90, 2, -4, 38, 1}, {182, 186}, H},
      {0.6, {14, 8, 0, 0, 0, 0, 55, 80, 10, 90, 2, 0, 45, 0}, {200, 195}, H},
      {0.8, {8, -2, 0, 0, 0, 0, 62, 95, 18, 100, 2, 0, -10, 0}, {205, 195}, H},
  };
  art.poses[Pose::GroundAttack] = {
      {0.0, {6, -3, 0, 0, 0, 0, 16, 14, -14, 8, 0, 0, 40, 0}, {195, 205}, H},
      {0.2, {18, -5, 0, 0, 0, 0, 45, 50, -20, 40, 0, 0, -55, 0}, {225, 260}, H},
      {0.4, {30, -8, 0, 0, 0, 0, 88, 88, -5, 95, 0, 0, 0, 0}, OverlayGrip, Hold::Overlay},
      {0.5, {33, -12, 0, 0, 0, 0, 88, 88, -5, 95, 0, 2, 0, 0}, OverlayGrip, Hold::Overlay},
      {0.6, {26, -12, 0, 0, 0, 0, 88, 88, -5, 95, 0, -6, -40, 0}, {228, 310}, H},
      {0.8, {16, -5, 0, 0, 0, 0, 45, 50, -20, 40, 0, 0, -55, 0}, {225, 260}, H},
  };
  return art;
}

}  // namespace brakmor::art
