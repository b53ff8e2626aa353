#include "camera/camera.h"

#include "fighter/fighter.h"

namespace brakmor {

Camera::Camera(Fighter& player_one, Fighter& opponent, int window_width)
    : f1(player_one), f2(opponent), width(window_width) {}

void Camera::apply() {
  const Inputs& in = f1.inputs();
  // The arena scrolls only on ticks on which player one would have walked: not while attacking on the ground.
  const bool would_walk = !in.attack || f1.y < f1.dno;
  // Bounds are tested before the step, so the last step may pass a bound (Rumble's 30 passes -2000 by 10).
  if (f1.x < 1 && in.left && bg_x < bg_xleft && would_walk) {
    f2.x += f1.speed;
    bg_x += f1.speed;
  } else if (f1.x > width - 401 && in.right && bg_x > bg_xright && would_walk) {
    f2.x -= f1.speed;
    bg_x -= f1.speed;
  }
}

}  // namespace brakmor
