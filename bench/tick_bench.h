#pragma once
#include "effort.h"
#include "igra/game.h"
#include "platform/offscreen_frontend.h"

namespace brakmor::bench {

struct TickResult {
  double game_ms;  // median over rounds of the mean fight tick, in thread CPU time
  double bare_ms;  // median over rounds of the mean bare frame, in thread CPU time
  int ticks;
  int scrolled_ticks;
  int restarts;
  int strikes_one;  // measured ticks with player one's strike out
  int strikes_two;
};

// Fight ticks of the real game at one window size, interleaved round by round with bare frames
// so that both see the same machine load.
TickResult measure_ticks(Game& game, OffscreenFrontend& frontend, int width, int height, const Effort& effort);

}  // namespace brakmor::bench
