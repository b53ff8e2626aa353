#include <cmath>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"

namespace brakmor {

void Fighter::punching() {
  if (!inputs().attack) return;
  if (y < dno) {
    air_attack();
  } else {
    ground_attack();
  }
}

void Fighter::ground_attack() {
  const StrikeRule& rule = kind.ground_strike;
  ++cadr;
  xp = x + (right ? rule.right_dx : rule.left_dx);
  yp = y + rule.dy;
  hit = (cadr + rule.offset) % rule.period == 0;
  if (hit) screen.draw(gallery.punch_image, xp, static_cast<int>(std::floor(yp)));
}

void Fighter::air_attack() {
  const StrikeRule& rule = kind.air_strike;
  ++cadr_jump;
  // A shot travels further from the fighter on each tick of the air attack; a fist stays put.
  const int travelled = shot.value_or(0);
  const int forward = kind.shot ? kind.shot->dx * travelled : 0;
  const int down = kind.shot ? kind.shot->dy * travelled : 0;
  xp = x + (right ? rule.right_dx + forward : rule.left_dx - forward);
  yp = y + rule.dy + down;
  hit = (cadr_jump + rule.offset) % rule.period == 0 || travelled != 0;
  if (hit) {
    const Picture& strike =
        kind.shot ? (right ? gallery.bullet_image : gallery.bullet_image_mirror) : gallery.punch_image;
    screen.draw(strike, xp, static_cast<int>(std::floor(yp)));
  }
  if (shot) shot = (*shot + 1) % kind.shot->ticks;
}

}  // namespace brakmor
