#include "faults/loading_order.h"

#include <algorithm>

#include "data/game_files.h"

namespace brakmor::faults {

std::vector<std::string> start_up_pictures() {
  // A file read more than once (punch.png, health.png) already failed on its first read.
  std::vector<std::string> files;
  for (const GameFile& f : start_up_files())
    if (std::ranges::find(files, f.name) == files.end()) files.push_back(f.name);
  return files;
}

std::vector<std::string> second_colours_pictures() {
  std::vector<std::string> files;
  for (const KindFiles& kind : fighter_kind_files())
    for (const GameFile& f : second_colours_files(kind.layout)) files.push_back(f.name);
  return files;
}

}  // namespace brakmor::faults
