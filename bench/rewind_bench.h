#pragma once
#include "effort.h"
#include "igra/game.h"
#include "platform/offscreen_frontend.h"

namespace brakmor::bench {

struct RewindResult {
  double rewind_ms;   // median over rounds: 200 snapshots kept while 10 s are played, and 200 ticks rewound
  double tick_ms;     // median over the same rounds' training ticks (rules, drawing and present)
  double keep_ms;     // the two parts of rewind_ms, each the median over rounds: the 200 snapshots kept
  double rewound_ms;  // and the 200 rewinding ticks
  int rounds;
};

// What ten seconds of training's rewind cost, beside one training tick: the computer's Glaid against Rak
// walking, jumping and attacking; each round plays 10 s (each tick's snapshot kept into a ring as the
// training keeps it, measured apart from the tick), then holds the rewind key for 10 s, its rules run
// as the game runs them with nothing drawn.
RewindResult measure_rewind(Game& game, OffscreenFrontend& frontend, const Effort& effort);

}  // namespace brakmor::bench
