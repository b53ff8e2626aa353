#pragma once
#include "effort.h"
#include "igra/game.h"
#include "platform/offscreen_frontend.h"

namespace brakmor::bench {

struct RollbackResult {
  double microseconds;  // median over rounds: snapshot, restore 8 ticks back, re-run 8 ticks, restore
  int rounds;
};

inline constexpr int kRollbackTicks = 8;

// What a rollback costs in the fight the tick benchmark plays: the snapshot of the tick just played,
// the restore of the one 8 ticks earlier, those 8 ticks re-run from their inputs without drawing, and
// the return to the snapshot.
RollbackResult measure_rollback(Game& game, OffscreenFrontend& frontend, const Effort& effort);

}  // namespace brakmor::bench
