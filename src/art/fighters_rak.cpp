#include "Rak_code/Rak.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "art/fighter_look.h"
#include "art/strike_plan.h"

namespace brakmor::art {

// Rak: a tall armoured brawler with a crayfish pincer on his lead arm, the longest reach of all.
FighterArt rak_art() {
  FighterArt art{&Rak, GalleryRak, {}, {}, {}};
  art.look.build = {.head_r = 25,
                    .neck = 8,
                    .torso = 112,
                    .upper_arm = 86,
                    .forearm = 80,
                    .thigh = 92,
                    .shin = 92,
                    .foot = 48,
                    .pelvis_x = 150,
                    .reach_extra = 62};
  art.look.bulk = {.hip_back = 28,
                   .hip_front = 26,
                   .belly = 30,
                   .chest = 40,
                   .back = 34,
                   .shoulder_r = 24,
                   .arm_r = 18,
                   .wrist_r = 14,
                   .leg_r = 21,
                   .ankle_r = 12,
                   .hand_r = 17,
                   .line = 3};
  art.look.palette = {.skin = {0.93, 0.72, 0.58},
                      .top = {0.78, 0.16, 0.10},
                      .trim = {0.95, 0.55, 0.15},
                      .legs = {0.22, 0.2, 0.26},
                      .boots = {0.35, 0.1, 0.08},
                      .hair = {0.2, 0.1, 0.05},
                      .eye = {1.0, 0.75, 0.1},
                      .outline = {0.08, 0.04, 0.05}};
  // Steel blue and white where the first is red and orange.
  art.second_palette = {.skin = {0.93, 0.72, 0.58},
                        .top = {0.12, 0.34, 0.78},
                        .trim = {0.9, 0.92, 0.95},
                        .legs = {0.3, 0.3, 0.32},
                        .boots = {0.08, 0.12, 0.32},
                        .hair = {0.85, 0.78, 0.55},
                        .eye = {0.3, 1.0, 0.5},
                        .outline = {0.03, 0.05, 0.1}};
  art.look.kit = Kit::Claw;
  // The game shows a held ground attack's frames on its strike ticks in every order, so the pincer stays
  // out at the strike point and snaps shut and open while the body drives in behind it.
  const StrikeSight ground = strike_sight(Rak, GalleryRak, Pose::GroundAttack);
  const StrikeSight air = strike_sight(Rak, GalleryRak, Pose::AirAttack);
  const Point jab{(ground.right.x + ground.left.x) / 2, (ground.right.y + ground.left.y) / 2};
  // A jump's first tick can strike, on the frame chosen before it, drawn before the jump's first lift: so Rak
  // stands and walks with the pincer held out where that strike lands.
  const Point held_out{(air.right.x + air.left.x) / 2, (air.right.y + air.left.y) / 2 - Rak.speedD - 4};
  // Joints: lean head  near shoulder/elbow  far shoulder/elbow  near hip/knee  far hip/knee  rise shift claw flash
  art.poses[Pose::Idle] = {
      {0.0, {14, -6, 40, 70, 20, 95, 22, 25, -18, 12, 0, 18, 0.1, 0}, held_out},
      {0.42, {17, -3, 34, 78, 16, 100, 25, 34, -16, 20, 0, 20, 0.45, 0}, {held_out.x - 2, held_out.y + 3}},
  };
  art.poses[Pose::Walk] = {
      {0.0, {16, -5, 48, 62, 10, 80, 28, 6, -24, 12, 0, 18, 0.2, 0}, held_out},
      {0.25, {18, -5, 40, 70, 22, 75, 2, 10, 12, 65, 0, 18, 0.3, 0}, {held_out.x - 2, held_out.y + 2}},
      {0.5, {16, -5, 32, 78, 32, 65, -24, 12, 28, 6, 0, 18, 0.2, 0}, held_out},
      {0.75, {18, -5, 40, 70, 22, 75, 12, 65, 2, 10, 0, 18, 0.3, 0}, {held_out.x - 2, held_out.y + 2}},
  };
  art.poses[Pose::GroundAttack] = {
      {0.0, {24, -12, 70, 10, -35, 125, 48, 48, -30, 5, 0, 26, 0.0, 0}, jab},
      {0.2, {16, -8, 70, 10, -20, 110, 40, 40, -26, 10, 0, 16, 0.85, 0}, jab},
      {0.4, {28, -10, 70, 10, -38, 130, 50, 52, -30, 8, 0, 30, 0.05, 0}, jab},
      {0.6, {14, -6, 70, 10, -10, 100, 38, 38, -24, 12, 0, 12, 0.95, 0}, jab},
      {0.8, {26, -11, 70, 10, -36, 128, 48, 50, -30, 6, 0, 28, 0.1, 0}, jab},
  };
  // In the air the claw strikes once a cycle, on the frame the game shows at the strike; the jump carries
  // the fighter up to 30 px between that frame and the strike, so the tip aims a little above the point.
  const double n = GalleryRak.length(Pose::AirAttack);
  const double hit = *air.shown.begin() / n;
  const Point claw{(air.right.x + air.left.x) / 2, (air.right.y + air.left.y) / 2 - 7};
  art.poses[Pose::AirAttack] = {
      {0.0, {6, -8, 75, 55, 100, 45, 62, 100, 22, 105, 2, 0, 0.6, 0}},
      {hit - 1 / n, {-10, -10, 95, 125, 80, 80, 70, 110, 30, 100, 2, -8, 1.0, 0}},
      {hit, {22, -14, 100, 0, -35, 120, 45, 75, -10, 60, 2, 16, 0.0, 0}, claw},
      {hit + 1 / n, {25, -12, 100, 0, -38, 125, 48, 80, -8, 66, 2, 18, 0.15, 0}, claw},
      {0.75, {12, -10, 80, 55, 60, 70, 55, 90, 10, 90, 2, 6, 0.4, 0}},
  };
  // An attack pressed in flight strikes first on the jump frame: he leaps knees up with the pincer already
  // thrust out and open wide, in the middle of where the jump carries the strike: from 27 px above its place
  // (the rise) to 29 px below it (the fall).
  art.poses[Pose::Jump] = {
      {0.0, {20, -12, 100, 0, -30, 115, 65, 105, 25, 110, 2, 14, 0.9, 0}, {claw.x, claw.y + 10}},
  };
  return art;
}

}  // namespace brakmor::art
