/*
 * Turns the game's own list of picture files into the bench's records by putting the folder before
 * each name, with order, sizes and mirror flags unchanged.
 */
#include "game_files.h"

#include "data/game_files.h"

namespace brakmor::bench {

namespace {

GameFile under(const std::string& dir, const brakmor::GameFile& f) {
  return {dir + "/" + f.name, f.width, f.height, f.mirrored};
}

}  // namespace

std::vector<GameFile> startup_files(const std::string& dir) {
  std::vector<GameFile> files;
  for (const brakmor::GameFile& f : start_up_files()) files.push_back(under(dir, f));
  return files;
}

GameFile fight_file(const std::string& dir) { return under(dir, brakmor::fight_file()); }

}  // namespace brakmor::bench
