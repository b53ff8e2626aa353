#include <algorithm>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"
#include "fighter/jump_rules.h"

namespace brakmor {

namespace {

// A held jump input brakes the rise gently; without it the fighter falls faster.
constexpr double kHeldJumpBrake = 3.5;
constexpr double kFallBrake = 6;
// The right-hand limit of x lies this far left of the window's right edge.
constexpr int kRightMargin = 400;

}  // namespace

void Fighter::moving(TickEvents& events) {
  // A beaten fighter still in the air goes on moving until it lands.
  if (health > 0 || y < dno) {
    if (is_II()) {
      a = creating_a();
      take_input(0);
    }
    const Inputs& in = in_;
    // A fighter attacking on the ground stands its ground; in the air it keeps steering.
    if (!in.attack || y < dno) step_sideways(in);
    if (in.jump) {
      y -= speedD;
      speedD -= kHeldJumpBrake;
      y = std::clamp(y, 0.0, static_cast<double>(dno));
    }
    // Judged before the fall, so the landing tick never counts as walking.
    move = !in.jump && !(y < dno) && (in.left || in.right);
    if (y < dno && !in.jump) {
      speedD -= kFallBrake;
      y -= speedD;
    }
    if (y >= dno) {
      y = dno;
      speedD = kLandingSpeedD;
    }
    if (in.attack) {
      punching(events);
    } else {
      cadr = 0;
      hit = false;
    }
  }
  update_frame();
  heart_position = {x + kind.heart_dx, y + kind.heart_dy};
}

void Fighter::step_sideways(const Inputs& in) {
  // Each limit only catches a step towards its own edge: a fighter the camera pushed beyond it stays put.
  if (in.left) {
    x -= speed;
    right = false;
    if (x < 0) x = 0;
  } else if (in.right) {
    x += speed;
    right = true;
    if (x > width - kRightMargin) x = width - kRightMargin;
  }
}

}  // namespace brakmor
