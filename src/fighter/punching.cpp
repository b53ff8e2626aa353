/*
 * Turns a held attack into strikes: moving() calls punching() once the tick's position is settled,
 * and height alone picks the air or the ground attack. Each keeps its own tick counter, places the
 * strike point and sets `hit` only on live ticks, queuing a picture for those.
 */
#include <cmath>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"

namespace brakmor {

void Fighter::punching(TickEvents& events) {
  if (!in_.attack) return;
  if (y < dno) {
    air_attack(events);
  } else {
    ground_attack(events);
  }
}

void Fighter::ground_attack(TickEvents& events) {
  const StrikeRule& rule = kind.ground_strike;
  ++cadr;
  xp = x + (right ? rule.right_dx : rule.left_dx);
  yp = y + rule.dy;
  hit = (cadr + rule.offset) % rule.period == 0;
  if (hit) events.shown.push_back({Sight::Fist, &kind, xp, static_cast<int>(std::floor(yp))});
}

void Fighter::air_attack(TickEvents& events) {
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
    const Sight sight = kind.shot ? (right ? Sight::Bullet : Sight::BulletMirrored) : Sight::Fist;
    events.shown.push_back({sight, &kind, xp, static_cast<int>(std::floor(yp))});
  }
  // Counts round: with ticks at 3 the shot goes 0, 1, 2, 0, and any count but 0 makes `hit` true
  // above.
  if (shot) shot = (*shot + 1) % kind.shot->ticks;
}

}  // namespace brakmor
