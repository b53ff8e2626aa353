#pragma once
#include <vector>

#include "game_files.h"

namespace brakmor::bench {

struct DecodeTime {
  double wall_ms;
  double cpu_ms;  // this thread's CPU time
};

// Time to IMG_Load (and free) every file once, in this process; medians of `runs`.
DecodeTime bare_decode(const std::vector<GameFile>& files, int runs);

}  // namespace brakmor::bench
