#pragma once
#include "fighter/frame_cycles.h"

namespace brakmor {

class Fighter;

// Chooses the frame a fighter shows this tick from its state and attack input, one counter per cycle.
// It only reads the fighter, which owns it and outlives it.
class FrameSelector {
 public:
  FrameSelector(const Fighter& character, const FrameCycles& cycles);

  // The frame for this tick; advances the counter of the cycle it picks.
  int choising();

  const Fighter& character;
  const FrameCycles& cycles;
  int n = 0;
  int nr, nl, nmr, nml, npr, npl, njp, njpl;

 private:
  int idle_step();
};

}  // namespace brakmor
