#pragma once
#include <SDL.h>

#include "effort.h"

namespace brakmor::bench {

struct ScaledResult {
  double game_ms;  // median per frame of the game's way to the window: upload, scale, present
  double bare_ms;  // median per frame of the same smooth scaling alone, surface to surface
  const char* renderer;
};

// The game's picture put on a window of `out_w` x `out_h` as the game does it, interleaved round by round
// with the bare scaling, in thread CPU time. Needs video started (any driver).
ScaledResult measure_scaled_frame(const SDL_Surface& picture, int out_w, int out_h, const Effort& effort);

}  // namespace brakmor::bench
