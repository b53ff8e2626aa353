#include "art/fighter_frames.h"

#include <stdexcept>

#include "art/fighter_drawing.h"
#include "art/props.h"

namespace brakmor::art {

namespace {
// Feet stand a couple of pixels above the frame's bottom edge.
constexpr double FloorMargin = 2;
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
