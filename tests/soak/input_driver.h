#pragma once
#include <deque>
#include <random>

#include "common/input.h"

namespace brakmor {
class Game;
}

namespace brakmor::soak {

// Nine pairings, each against the computer and against a second player.
inline constexpr int kPairings = 18;

// Plays the game at random: mostly purposeful episodes that reach fights (Begin the fight, some arrow
// clicks, START, a fight with random held keys, Space) or visit the settings, mixed with bursts of any
// keys, pointer and button. It closes the window or clicks Exit only rarely.
class InputDriver {
 public:
  explicit InputDriver(unsigned seed) : dice_(seed) {}
  Input next(const Game& game);

 private:
  void plan(const Game& game);
  void plan_burst(const Game& game);
  void plan_menu();
  void plan_selection(const Game& game);
  void plan_settings();
  // The screens of replays and of online play: a while of random input there, then Escape, back the way in.
  void plan_side_screen(const Game& game);
  void plan_fight(const Game& game);
  // A guarded control acts on a press after a tick with the button up.
  void click(int x, int y);
  void hold(const Input& input, int ticks);
  bool chance(double p) { return std::bernoulli_distribution(p)(dice_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(dice_); }

  std::mt19937 dice_;
  std::deque<Input> planned_;
  int next_pairing_ = 0;
  bool may_exit_ = false;  // the plan under way is a leave by Exit
};

}  // namespace brakmor::soak
