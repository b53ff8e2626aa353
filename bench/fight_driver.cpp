#include "fight_driver.h"

namespace brakmor::bench {

FightDriver::FightDriver(Game& game, OffscreenFrontend& frontend) : game_(game), frontend_(frontend) {
  // The opponent is a second player on the keyboard, so that its attacks do not depend on the dice.
  game_.set_opponent(Opponent::SecondPlayer);
  game_.start_fight();
  last_bg_x_ = game_.camera()->bg_x;
}

void FightDriver::prepare() {
  if (ticks_ > 0) {
    if (game_.camera()->bg_x != last_bg_x_) ++scrolled_ticks_;
    if (game_.mycharacter()->hit) ++strikes_one_;
    if (game_.hischaracter()->hit) ++strikes_two_;
  }
  const bool decided = game_.mycharacter()->health <= 0 || game_.hischaracter()->health <= 0;
  if (decided || game_.state().current != kFightScreen) {
    game_.start_fight();
    ++restarts_;
  }
  const Camera& camera = *game_.camera();
  // Turn round once the arena has reached its end in this direction.
  if (heading_left_ && camera.bg_x >= camera.bg_xleft) heading_left_ = false;
  if (!heading_left_ && camera.bg_x <= camera.bg_xright) heading_left_ = true;
  last_bg_x_ = camera.bg_x;

  Input in;
  auto hold = [&in](Key k) { in.keys[static_cast<std::size_t>(k)] = true; };
  hold(heading_left_ ? Key::F : Key::H);
  hold(Key::T);
  hold(Key::X);
  hold(game_.hischaracter()->x > game_.mycharacter()->x ? Key::Left : Key::Right);
  hold(Key::Up);
  hold(Key::K);
  frontend_.feed(in);
  ++ticks_;
}

}  // namespace brakmor::bench
