#include "fight/fight.h"

#include "fighter/fighter.h"

namespace brakmor {

namespace {

constexpr double kReach = 50;  // a strike lands within 50 px across and 150 px up or down of the heart

}  // namespace

Fight::Fight(Fighter& f1, Fighter& f2, int window_width, Output& output)
    : width(window_width), fighter1(f1), fighter2(f2), output_(output) {}

bool Fight::is_colliding(double x1, double x2, double y1, double y2, double step) {
  return x2 - step < x1 && x1 < x2 + step && y2 - 3 * step < y1 && y1 < y2 + 3 * step;
}

void Fight::fighting(TickEvents& events) {
  auto both_alive = [&] { return fighter1.health > 0 && fighter2.health > 0; };

  // Player one's strike counts first; a deciding strike leaves the opponent's no chance this tick.
  if (is_colliding(fighter1.xp, fighter2.heart_position.x, fighter1.yp, fighter2.heart_position.y, kReach) &&
      fighter1.hit && both_alive()) {
    fighter2.health -= fighter1.damage;
    events.shown.push_back({Sight::HitFlash, nullptr, 200, 100});
    write_healths();
    output_.line("игрок попал");
  }
  if (is_colliding(fighter2.xp, fighter1.heart_position.x, fighter2.yp, fighter1.heart_position.y, kReach) &&
      fighter2.hit && both_alive()) {
    fighter1.health -= fighter2.damage;
    events.shown.push_back({Sight::HitFlash, nullptr, width - 400, 100});
    write_healths();
    output_.line("ИИ попал");
  }
  if (fighter1.health < 0) fighter1.health = 0;
  if (fighter2.health < 0) fighter2.health = 0;
  if (fighter1.health <= 0 || fighter2.health <= 0) {
    fighter1.frame = 0;
    fighter2.frame = 0;
    output_.line("deapth");
    write_healths();
  }
}

void Fight::write_healths() { output_.line(std::to_string(fighter1.health) + " " + std::to_string(fighter2.health)); }

}  // namespace brakmor
