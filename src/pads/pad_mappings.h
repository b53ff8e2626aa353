#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace brakmor {

// The game's config folder: $XDG_CONFIG_HOME/brakmor, else ~/.config/brakmor; none when neither
// variable is set (or XDG_CONFIG_HOME is not an absolute path, which the base-directory rules ignore).
std::optional<std::filesystem::path> config_folder();

// Adds the mappings of gamecontrollerdb.txt in the config folder to SDL's own, when the file is there.
// SDL reads SDL_GAMECONTROLLERCONFIG by itself. A file that cannot be used is told in one line.
void add_user_pad_mappings(std::ostream& warnings);

}  // namespace brakmor
