#pragma once
#include <filesystem>

#include "fighter_drawing/gallery.h"
#include "platform/data_dirs.h"
#include "platform/sdl_session.h"

namespace brakmor {

// What the game and the runner do before their `Game`: find the data folder, start SDL for the life of
// this object and read the fighters' pictures from that folder.
class GameStart {
 public:
  // `program_to_data` leads from the program's own folder to the installed data folder.
  explicit GameStart(const std::filesystem::path& program_to_data) : data(locate_data_root(program_to_data)) {}

  // Every fighter picture; a missing or broken file throws, before any window opens.
  Galleries load_pictures() const { return load_galleries(data.sprites()); }

  const DataRoot data;

 private:
  SdlSession sdl_;
};

}  // namespace brakmor
