#pragma once
#include <string>

namespace brakmor {
class Game;
class Fighter;
}  // namespace brakmor

namespace brakmor::soak {

// The game's rules about its fields, checked after every tick against the previous tick's state.
class Invariants {
 public:
  // Empty when every rule holds; otherwise the first broken rule.
  std::string check(const Game& game);

 private:
  std::string check_fighter(const Fighter& f) const;
  std::string check_camera(const Game& game) const;
  std::string check_opponent_x(const Game& game) const;

  int previous_screen_ = -1;

  bool previous_paused_ = false;
  // The last tick ended in the pause between a match's rounds, so this one ran no rule: the fighters
  // stood, or were put back at their places.
  bool previous_between_rounds_ = false;
  bool break_tick_ = false;
  // The fighters are training's (from its start until a fight builds new ones): its reset puts them and the
  // arena back at once, and its dummy takes the computer's rules and leaves them as the player cycles it,
  // so only each fighter's own bounds hold for them.
  bool training_ = false;
  // The fight was left during a round's break (paused, then quit): its fighters stay as the break left
  // them, the computer's last press among it, until a fight builds new ones.
  bool left_in_break_ = false;
  long fight_ticks_ = 0;  // ticks started on the fight screen since the last START
  int previous_bg_x_ = 0;
  int previous_opponent_x_ = 0;
};

// Both fighters' and the camera's fields on one line, for a failure report.
std::string describe(const Game& game);

}  // namespace brakmor::soak
