#include "art/fighter_frames.h"

#include <algorithm>
#include <stdexcept>

#include "art/fighter_drawing.h"
#include "art/props.h"

namespace brakmor::art {

namespace {
// Feet stand a couple of pixels above the frame's bottom edge.
constexpr double FloorMargin = 2;
constexpr double RifleMargin = 3;

// While the rifle swings between low and raised it passes level; pull it in against the body then,
// so the muzzle never leaves the frame.
void keep_rifle_inside(const Build& b, Skeleton& s, double right_edge) {
  for (int tries = 0; tries < 3; ++tries) {
    const RiflePlacement r = rifle_in_hands(s);
    double furthest = 0;
    const double flash = s.j[Flash] > 0.3 ? MuzzleFlashSize * s.j[Flash] : 0;
    for (Point p : {Point{RifleWidth, 14}, Point{RifleWidth, 29}, Point{RifleWidth - 24, 8},
                    Point{RifleWidth + flash * 0.9, RifleBoreY}})
      furthest = std::max(furthest, rifle_point(r, p).x);
    if (furthest <= right_edge) return;
    reach_near_arm(b, s, {s.near_hand.x - (furthest - right_edge), s.near_hand.y}, 0);
  }
}
}  // namespace

Skeleton frame_skeleton(const FighterArt& art, Pose pose, int index) {
  const auto found = art.poses.find(pose);
  if (found == art.poses.end()) throw std::logic_error("a kind has no keys for one of its poses");
  const Build& b = art.look.build;
  const double floor_y = art.layout.frame_height - FloorMargin;
  const auto keys = resolve_keys(b, found->second, floor_y);
  const Key k = blend_at(keys, double(index) / art.layout.length(pose));
  Skeleton s = pose_skeleton(b, k.j, floor_y);
  s.hold = k.hold;
  if (art.look.kit == Kit::Rifle) {
    s.hold = k.hold == Hold::Slung ? Hold::Hands : k.hold;  // a gunner never lets go of the rifle
    if (s.hold == Hold::Hands) keep_rifle_inside(b, s, art.layout.frame_width - RifleMargin);
    reach_far_arm(b, s, rifle_point(rifle_in_hands(s), {RifleFrontX, RifleFrontY}));
  }
  return s;
}

Canvas render_frame(const FighterArt& art, Pose pose, int index) {
  Canvas c(art.layout.frame_width, art.layout.frame_height);
  draw_fighter(c, art.look, frame_skeleton(art, pose, index));
  return c;
}

}  // namespace brakmor::art
