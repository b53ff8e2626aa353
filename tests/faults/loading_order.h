#pragma once
#include <string>
#include <vector>

#include "data/game_files.h"

namespace brakmor::faults {

// Every picture the game reads before its window opens, under sprites/, in the order it reads them:
// each kind's gallery (Rak, Glaid, Rumble) by its layout, then the backgrounds and interface pictures.
// A file read more than once is listed where it is first read.
std::vector<std::string> start_up_pictures();

// Read by START when it builds a fight.
inline const std::string kHitPicture = fight_file().name;

// Read by START when it builds a fight of one kind against itself: that kind's frames in its second
// colours, in the order it reads them, each kind's after the last.
std::vector<std::string> second_colours_pictures();

}  // namespace brakmor::faults
