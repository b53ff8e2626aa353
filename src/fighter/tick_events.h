#pragma once
#include <vector>

namespace brakmor {

struct FighterKind;

// What a strike showed for one tick: a fist (or claw), a bullet facing either way, or the flash of a hit.
enum class Sight { Fist, Bullet, BulletMirrored, HitFlash };

struct Shown {
  Sight sight;
  const FighterKind* kind;  // whose fist or bullet; none for a flash
  int x;
  int y;
};

// What happened during one tick of a fight, for whoever draws it: the rules draw nothing themselves.
struct TickEvents {
  std::vector<Shown> shown;  // in the order it happened; drawn in that order over the fighters
};

}  // namespace brakmor
