#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "fighter_drawing/gallery.h"
#include "igra/replay_shelf.h"
#include "replay/watched_replay.h"

namespace brakmor::replay {

// The replays in one folder, as the Replays screen lists and changes them: every *.brakmor-replay file,
// newest first. A replay the player keeps is renamed "….kept.brakmor-replay", a name the newest-20 rule
// never touches; one handed back is renamed back. What a file says of its fight is worked out once per
// file as it stands (its size and time), by running it.
class ReplayFolder final : public ReplayShelf {
 public:
  ReplayFolder(std::filesystem::path folder, const Galleries& galleries, std::string sprites_dir,
               Output& watched_lines);

  std::vector<ShelfEntry> list() override;
  std::string set_kept(const std::string& file, bool kept) override;
  std::string remove(const std::string& file) override;
  std::unique_ptr<ReplayViewer> watch(const std::string& file, std::string& why) override;

 private:
  struct Known {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    ShelfEntry entry;
  };
  ShelfEntry entry_for(const std::filesystem::directory_entry& file);
  // The file of that name in the folder, if the name is one the list gave (no path, ours).
  std::filesystem::path path_of(const std::string& file) const;

  std::filesystem::path folder_;
  const Galleries& galleries_;
  std::string sprites_dir_;
  Output& watched_lines_;
  std::map<std::string, Known> known_;
};

// A kept replay's name for a file the player keeps, and back; the name as it is when it is neither.
std::string kept_for_good_name(const std::string& name);
std::string handed_back_name(const std::string& name);
bool is_kept_for_good(const std::string& name);

}  // namespace brakmor::replay
