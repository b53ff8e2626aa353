#pragma once
#include "igra/game.h"
#include "platform/offscreen_frontend.h"

namespace brakmor::bench {

// Keeps a real Game fighting and its arena scrolling: player one jumps and attacks all the time
// while walking against one window edge until the arena stops, then against the other; the opponent
// is the second player, jumping and attacking all the time while walking towards player one.
// A decided fight is started again.
class FightDriver {
 public:
  FightDriver(Game& game, OffscreenFrontend& frontend);

  // Sets up the next tick's input (and restarts a decided fight); not part of what is measured.
  void prepare();
  // One tick of the game, the part that is measured.
  void tick() { game_.tick(); }

  int restarts() const { return restarts_; }
  int scrolled_ticks() const { return scrolled_ticks_; }
  int ticks() const { return ticks_; }
  // Ticks on which a fighter's strike was out (drawn), per side.
  int strikes_one() const { return strikes_one_; }
  int strikes_two() const { return strikes_two_; }

 private:
  Game& game_;
  OffscreenFrontend& frontend_;
  bool heading_left_ = true;
  int last_bg_x_ = 0;
  int restarts_ = 0;
  int scrolled_ticks_ = 0;
  int ticks_ = 0;
  int strikes_one_ = 0;
  int strikes_two_ = 0;
};

}  // namespace brakmor::bench
