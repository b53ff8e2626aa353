/*
 * Keeps the settings in memory and writes them all out after each edit. The constructor settles
 * once whether the file may be written, and change obeys that.
 */
#include "settings/settings_store.h"

#include "common/terminal_text.h"
#include "settings/settings_file.h"

namespace brakmor {

SettingsStore::SettingsStore(std::filesystem::path file, std::ostream& warnings)
    : file_(std::move(file)), warnings_(warnings) {
  if (file_.empty()) {
    warnings_ << "no place for the settings file (neither XDG_CONFIG_HOME nor HOME is set); nothing is kept\n";
    may_write_ = false;
    return;
  }
  ReadSettings read = read_settings(file_, warnings_);
  settings_ = read.settings;
  may_write_ = read.may_write;
}

void SettingsStore::change(const std::function<void(Settings&)>& edit) {
  // Applied before the write, so the edit holds for this run even when nothing is saved.
  edit(settings_);
  if (!may_write_) return;
  if (const auto problem = write_settings(file_, settings_))
    warnings_ << quoted_file_name(file_.string()) << ": not saved: " << *problem << '\n';
}

}  // namespace brakmor
