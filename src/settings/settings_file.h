#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "settings/settings.h"

namespace brakmor {

// $XDG_CONFIG_HOME/brakmor/settings.ini, or ~/.config/brakmor/settings.ini when that is unset (or not an
// absolute path); empty when neither names a place.
std::filesystem::path standard_settings_path();

struct ReadSettings {
  Settings settings;
  // False when a file is there but could not be read: writing over it would lose what the player put in.
  bool may_write = true;
};

// Reads the settings file. Whatever is wrong with it (a line, a value, the whole file) costs one line on
// `warnings` naming the file and the line, and that entry keeps its default: nothing in it stops the game.
// A missing file is no fault: everything is at its default.
ReadSettings read_settings(const std::filesystem::path& file, std::ostream& warnings);

// The file's text for these settings, every entry written out.
std::string settings_text(const Settings& settings);

// Writes the whole file through a temporary file and a rename, so that a crash leaves the old file or
// the new one, never half of one. Returns why it could not, or nullopt.
std::optional<std::string> write_settings(const std::filesystem::path& file, const Settings& settings);

}  // namespace brakmor
