#include "camera/camera.h"

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"

namespace brakmor {

Camera::Camera(Fighter& player_one, Fighter& opponent, int window_width)
    : f1(player_one), f2(opponent), width(window_width) {}

bool Camera::keeps_opponent_in_view(int shift) const {
  // The computer may be carried off screen; a second player would lose sight of their own fighter.
  if (!f2.is_sec_player()) return true;
  const int left = f2.x + shift;
  return left >= 0 && left + f2.kind.gallery.frame_width <= width;
}

void Camera::apply() {
  const Inputs& in = f1.inputs();
  // The arena scrolls only on ticks on which player one would have walked: not while attacking on the ground.
  const bool would_walk = !in.attack || f1.y < f1.dno;
  // Bounds are tested before the step, so the last step may pass a bound (Rumble's 30 passes -2000 by 10).
  if (f1.x < 1 && in.left && bg_x < bg_xleft && would_walk) {
    if (!keeps_opponent_in_view(f1.speed)) return;
    f2.x += f1.speed;
    bg_x += f1.speed;
  } else if (f1.x > width - 401 && in.right && bg_x > bg_xright && would_walk) {
    if (!keeps_opponent_in_view(-f1.speed)) return;
    f2.x -= f1.speed;
    bg_x -= f1.speed;
  }
}

}  // namespace brakmor
