#pragma once
#include <string>

#include "common/terminal_text.h"
#include "igra/replay_shelf.h"
#include "replay/watched_replay.h"

namespace brakmor::replay {

// The one replay `brakmor --replay FILE` was started for, as a shelf the Replays screen can watch: read
// and checked before the window opened, so it always plays.
class OneReplay final : public ReplayShelf {
 public:
  OneReplay(Replay replay, std::string file, const Galleries& galleries, std::string sprites_dir, Output& lines)
      : replay_(std::move(replay)),
        file_(std::move(file)),
        galleries_(galleries),
        sprites_dir_(std::move(sprites_dir)),
        lines_(lines) {}

  std::vector<ShelfEntry> list() override {
    ShelfEntry entry;
    entry.file = file_;
    entry.when = quoted_file_name(file_);
    return {entry};
  }
  std::string set_kept(const std::string&, bool) override { return "only the kept replays can be kept"; }
  std::string remove(const std::string&) override { return "only the kept replays can be deleted"; }
  std::unique_ptr<ReplayViewer> watch(const std::string& file, std::string& why) override {
    if (file != file_) {
      why = "no such replay";
      return nullptr;
    }
    return std::make_unique<WatchedReplay>(replay_, galleries_, sprites_dir_, lines_);
  }

 private:
  Replay replay_;
  std::string file_;
  const Galleries& galleries_;
  std::string sprites_dir_;
  Output& lines_;
};

}  // namespace brakmor::replay
