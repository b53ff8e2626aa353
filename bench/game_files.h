#pragma once
#include <string>
#include <vector>

namespace brakmor::bench {

// One picture file the game reads at start-up, the size it wants it at and whether it keeps a mirror too.
struct GameFile {
  std::string path;
  int width;  // 0: kept at its own size
  int height;
  bool mirrored;
};

// Every file the game reads before its first frame, in the game's order and as often as it reads it
// (punch.png and health.png once per fighter kind).
std::vector<GameFile> startup_files(const std::string& sprites_dir);
// Read when a fight starts.
GameFile fight_file(const std::string& sprites_dir);

}  // namespace brakmor::bench
