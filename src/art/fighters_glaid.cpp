#include <cmath>

#include "Glaid_code/Glaid.h"
#include "Glaid_code/loading_of_picters_Glaid.h"
#include "art/fighter_look.h"
#include "art/props.h"
#include "art/strike_plan.h"

namespace brakmor::art {

namespace {
// Where the hands hold the rifle so that its muzzle is at `muzzle`, tilted `tilt` degrees (muzzle down).
Point grip_for_muzzle(Point muzzle, double tilt) {
  const double dx = RifleWidth - RifleGripX, dy = RifleBoreY - RifleGripY;
  const double c = std::cos(tilt * M_PI / 180), sn = std::sin(tilt * M_PI / 180);
  return {muzzle.x - (dx * c - dy * sn), muzzle.y - (dx * sn + dy * c)};
}
}  // namespace

// Glaid: a lean gunner in a long coat who never lets go of the rifle. On the ground the shot is
// taken from a kneel with the rifle level at hip height (the game lays its rifle picture over
// those two frames), in the air the rifle points down and forward.
FighterArt glaid_art() {
  FighterArt art{&Glaid, GalleryGlaid, {}, {}, {}};
  art.look.build = {.head_r = 25,
                    .neck = 8,
                    .torso = 110,
                    .upper_arm = 82,
                    .forearm = 78,
                    .thigh = 93,
                    .shin = 93,
                    .foot = 46,
                    .pelvis_x = 140,
                    .reach_extra = 0};
  art.look.bulk = {.hip_back = 22,
                   .hip_front = 21,
                   .belly = 22,
                   .chest = 27,
                   .back = 25,
                   .shoulder_r = 16,
                   .arm_r = 14,
                   .wrist_r = 11,
                   .leg_r = 16,
                   .ankle_r = 10,
                   .hand_r = 12,
                   .line = 3};
  art.look.palette = {.skin = {0.86, 0.66, 0.5},
                      .top = {0.18, 0.45, 0.42},
                      .trim = {0.55, 0.4, 0.22},
                      .legs = {0.25, 0.24, 0.22},
                      .boots = {0.2, 0.15, 0.12},
                      .hair = {0.32, 0.2, 0.14},
                      .eye = {0.1, 0.8, 0.95},
                      .outline = {0.05, 0.07, 0.08}};
  // Crimson and gold where the first is teal and brown.
  art.second_palette = {.skin = {0.86, 0.66, 0.5},
                        .top = {0.68, 0.1, 0.2},
                        .trim = {0.92, 0.78, 0.22},
                        .legs = {0.12, 0.12, 0.14},
                        .boots = {0.45, 0.3, 0.15},
                        .hair = {0.9, 0.88, 0.82},
                        .eye = {1.0, 0.35, 0.1},
                        .outline = {0.08, 0.03, 0.04}};
  art.look.kit = Kit::Rifle;
  constexpr Hold H = Hold::Hands;
  const Point overlay = rifle_overlay(Glaid);
  const Point OverlayGrip{overlay.x + RifleGripX, overlay.y + RifleGripY};
  // The game lays its rifle over two frames of the ground attack, the first one of them here.
  const double ground_n = GalleryGlaid.length(Pose::GroundAttack);
  const double aim = (Glaid.rifle->right_frame - GalleryGlaid.first_index(Pose::GroundAttack)) / ground_n;
  // Joints: lean head  near shoulder/elbow  far shoulder/elbow  near hip/knee  far hip/knee  rise shift tilt flash
  // Targets put the rifle's grip; the far hand follows the rifle by itself.
  // In the air every shot leaves the muzzle on the frame the game shows as it fires: the first frame of the
  // cycle facing right, the last facing left (mirrored, where the left-facing shot starts). The rifle
  // points along the bullet's path; between shots it kicks up and comes down again.
  const StrikeSight air = strike_sight(Glaid, GalleryGlaid, Pose::AirAttack);
  const double n = GalleryGlaid.length(Pose::AirAttack);
  const double path = std::atan2(Glaid.shot->dy, Glaid.shot->dx) * 180 / M_PI;
  // The jump carries the fighter up to 30 px between the frame and the shot; aim at the middle.
  const Point fire_right{air.right.x, air.right.y - 2}, fire_left{air.left.x, air.left.y - 2};
  const double right_shot = *air.shown.begin() / n, left_shot = *air.shown.rbegin() / n;
  const auto muzzle_at = [&](Point m, double tilt) { return grip_for_muzzle(m, tilt); };
  // A shot on the first tick of a jump leaves the rifle of the frame chosen before it, the stance's or the
  // walk's, drawn where the jump's first lift of 30 px has not yet carried the figure: so Glaid stands at the
  // low ready, the rifle along the bullet's path and the muzzle between the two facings' first shots.
  const Point ready{(fire_right.x + fire_left.x) / 2, (air.right.y + air.left.y) / 2 - Glaid.speedD};
  art.poses[Pose::Idle] = {
      {0.0, {6, -3, 0, 0, 0, 0, 16, 14, -14, 8, 0, 0, path, 0}, muzzle_at(ready, path), H},
      {0.42,
       {8, 0, 0, 0, 0, 0, 18, 22, -12, 15, 0, 2, path - 3, 0},
       muzzle_at({ready.x - 2, ready.y - 3}, path - 3),
       H},
  };
  art.poses[Pose::Walk] = {
      {0.0, {8, -3, 0, 0, 0, 0, 26, 6, -22, 12, 0, 0, path, 0}, muzzle_at(ready, path), H},
      {0.25, {10, -3, 0, 0, 0, 0, 2, 10, 12, 62, 0, 0, path + 2, 0}, muzzle_at({ready.x, ready.y - 3}, path + 2), H},
      {0.5, {8, -3, 0, 0, 0, 0, -22, 12, 26, 6, 0, 0, path, 0}, muzzle_at(ready, path), H},
      {0.75, {10, -3, 0, 0, 0, 0, 12, 62, 2, 10, 0, 0, path + 2, 0}, muzzle_at({ready.x, ready.y - 3}, path + 2), H},
  };
  // A shot taken in flight leaves the jump frame's muzzle first: Glaid leaps knees up with the rifle already
  // aimed along the bullet's path, the muzzle between the two facings' shots. The jump carries the shot from
  // 27 px above that place (the rise) to 29 px below it (the fall), so the muzzle sits low and well forward.
  const Point leap{(fire_right.x + fire_left.x) / 2 + 10, (fire_right.y + fire_left.y) / 2 + 12};
  art.poses[Pose::Jump] = {
      {0.0, {8, 2, 0, 0, 0, 0, 65, 105, 20, 108, 2, 0, path, 0}, muzzle_at(leap, path), H},
  };
  art.poses[Pose::AirAttack] = {
      {right_shot, {10, 6, 0, 0, 0, 0, 55, 80, 10, 90, 2, 0, path, 1}, muzzle_at(fire_right, path), H},
      {right_shot + 1 / n,
       {4, -4, 0, 0, 0, 0, 58, 90, 14, 96, 2, -6, path - 16, 0.35},
       muzzle_at({fire_right.x - 18, fire_right.y - 22}, path - 16),
       H},
      {0.35,
       {8, 0, 0, 0, 0, 0, 62, 98, 18, 100, 2, -2, path - 6, 0},
       muzzle_at({fire_right.x - 6, fire_right.y - 6}, path - 6),
       H},
      {0.6,
       {12, 6, 0, 0, 0, 0, 55, 84, 10, 92, 2, 0, path + 4, 0},
       muzzle_at({fire_right.x + 8, fire_right.y + 4}, path + 4),
       H},
      {left_shot - 1 / n,
       {13, 8, 0, 0, 0, 0, 55, 80, 10, 90, 2, 2, path, 0},
       muzzle_at({fire_left.x - 8, fire_left.y}, path),
       H},
      {left_shot, {14, 8, 0, 0, 0, 0, 55, 80, 10, 90, 2, 2, path, 0.45}, muzzle_at(fire_left, path), H},
  };
  // On the ground the shot is taken from a kneel under the game's rifle; before and after it Glaid keeps the
  // low ready, because a jump out of a held ground attack fires its first shot on these frames too.
  art.poses[Pose::GroundAttack] = {
      {0.0, {6, -3, 0, 0, 0, 0, 16, 14, -14, 8, 0, 0, path, 0}, muzzle_at(ready, path), H},
      {0.2,
       {18, -5, 0, 0, 0, 0, 45, 50, -20, 40, 0, 0, path + 4, 0},
       muzzle_at({ready.x - 4, ready.y + 4}, path + 4),
       H},
      {aim, {30, -8, 0, 0, 0, 0, 88, 88, -5, 95, 0, 0, 0, 0}, OverlayGrip, Hold::Overlay},
      {aim + 1 / ground_n, {33, -12, 0, 0, 0, 0, 88, 88, -5, 95, 0, 2, 0, 0}, OverlayGrip, Hold::Overlay},
      {0.6,
       {22, -8, 0, 0, 0, 0, 55, 62, -20, 48, 0, -4, path - 6, 0},
       muzzle_at({ready.x - 6, ready.y + 6}, path - 6),
       H},
      {0.8,
       {16, -5, 0, 0, 0, 0, 45, 50, -20, 40, 0, 0, path + 2, 0},
       muzzle_at({ready.x - 3, ready.y + 2}, path + 2),
       H},
  };
  return art;
}

}  // namespace brakmor::art
