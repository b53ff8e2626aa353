#pragma once
#include <string>
#include <vector>

#include "game_files.h"

namespace brakmor::bench {

// Milliseconds spent in each step of loading, over every start-up file; medians of `runs`.
struct StartupPhases {
  double decode = 0;        // IMG_Load
  double convert = 0;       // to the picture format
  double stretch = 0;       // only files whose own size differs from the wanted one
  double opacity_scan = 0;  // the search for a see-through pixel
  double mirror = 0;
  double font_lookup = 0;  // fontconfig and the text renderer, first run in this process
  double menu_texts = 0;   // rendering the main menu's texts once
  int stretched_files = 0;
};

StartupPhases measure_startup_phases(const std::vector<GameFile>& files, int runs);

}  // namespace brakmor::bench
