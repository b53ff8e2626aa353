#pragma once
#include <filesystem>
#include <functional>
#include <ostream>

#include "settings/settings.h"

namespace brakmor {

// The game's settings and the file they are kept in: read once at start, written whenever one changes.
class SettingsStore {
 public:
  // Reads `file`; what is wrong with it goes to `warnings`, one line each.
  SettingsStore(std::filesystem::path file, std::ostream& warnings);

  const Settings& settings() const { return settings_; }
  const std::filesystem::path& file() const { return file_; }
  // Applies the change and writes the file. A file that cannot be written costs a warning, never the game.
  void change(const std::function<void(Settings&)>& edit);

 private:
  std::filesystem::path file_;
  std::ostream& warnings_;
  Settings settings_;
  bool may_write_ = true;
};

}  // namespace brakmor
