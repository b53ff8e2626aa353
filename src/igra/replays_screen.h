#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "igra/game_state.h"
#include "igra/replay_shelf.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The kept replays, newest first, by keys, pad and mouse: watch one, keep it for good, delete it; and the
// replay being watched, with its pause, single steps and speeds. What the folder holds is read when the
// screen opens and after each change, never kept in the game's state.
class ReplaysScreen {
 public:
  ReplaysScreen(GameState& game, const ScreenKit& kit, ReplayShelf& shelf) : game_(game), kit_(kit), shelf_(shelf) {}

  // One tick: the list or the replay drawn and the tick's input taken; the main menu once left.
  std::optional<int> replays(const Picture& bg);
  // The entry the keys point at, by name; empty while the mouse places the arrow.
  std::string highlighted_entry() const;
  // Watches one replay straight away; leaving it, or its end, ends the game.
  void watch_alone(const std::string& file);
  // The replay being watched: its ticks run so far (and the speed's name); none while only listing.
  std::optional<long> watched_tick() const;
  std::string speed_name() const;
  // The music the watched replay plays; none while none is watched.
  std::optional<std::string_view> watched_music() const {
    return viewer_ ? viewer_->music() : std::optional<std::string_view>();
  }
  // The replays listed, newest first.
  const std::vector<ShelfEntry>& entries() const { return entries_; }
  // The last problem the shelf reported (a file it could not change or play), empty when none.
  const std::string& message() const { return message_; }

 private:
  ReplaysState& state() { return *game_.replays; }
  const ReplaysState& state() const { return *game_.replays; }
  void reload();
  std::optional<int> list_tick(const MenuInput& in);
  void act(int action);
  void draw_list(const Picture& bg) const;
  void draw_row(const ShelfEntry& entry, int y, bool highlighted) const;
  void start_watching(const std::string& file);
  void stop_watching();
  // The watched replay: the controls, then as many of its ticks as the speed runs in one of ours.
  std::optional<int> watch_tick(const MenuInput& in);
  void draw_watched() const;
  int rows_in_view() const;
  void keep_row_in_view();

  GameState& game_;
  const ScreenKit& kit_;
  ReplayShelf& shelf_;
  std::vector<ShelfEntry> entries_;
  std::unique_ptr<ReplayViewer> viewer_;
  std::string message_;
  std::string alone_;  // the one replay watched straight away, when the game was started for it
  mutable Picture corner_veil_, controls_veil_;
};

}  // namespace brakmor
