#pragma once
#include "fighter/fighter_state.h"
#include "fighter/frame_cycles.h"

namespace brakmor {

class Fighter;

// Chooses the frame a fighter shows this tick from its state and attack input, one counter per cycle.
// It only reads the fighter, which owns it and outlives it; its counters are plain values (FrameCounters).
class FrameSelector : public FrameCounters {
 public:
  FrameSelector(const Fighter& character, const FrameCycles& cycles);

  // The frame for this tick; advances the counter of the cycle it picks.
  int choising();

  const Fighter& character;
  const FrameCycles& cycles;

 private:
  int idle_step();
};

}  // namespace brakmor
