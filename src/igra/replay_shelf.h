#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brakmor {

class Picture;

// One replay as the Replays screen lists it. Every text is safe to show: bytes from the file or its name
// come escaped.
struct ShelfEntry {
  std::string file;        // its name in the folder, which the shelf's other calls take
  std::string when;        // the session's end, "2026-12-16 09:41:07"
  std::string fighters;    // "Rak v Glaid"
  std::string outcome;     // "Rak won", "undecided"
  std::string length;      // "1:23"
  bool online = false;     // an online fight
  bool kept = false;       // kept by the player: the newest-20 rule never removes it
  std::string unreadable;  // why it cannot be watched; empty when it can
};

// A replay being watched: its own game, run a tick at a time from the file's input, drawn offscreen.
class ReplayViewer {
 public:
  virtual ~ReplayViewer() = default;
  // Runs the replay's next tick; false once it has run out (nothing then runs).
  virtual bool step() = 0;
  // Ticks run so far, and ticks in all.
  virtual long ticks_run() const = 0;
  virtual long length() const = 0;
  // The frame the last tick drew, at the replay's own size.
  virtual const Picture& frame() const = 0;
  // The effects the ticks run since the last call started, and the music that should play, by the
  // sound cues' own names.
  virtual std::vector<std::string_view> take_sounds() = 0;
  virtual std::optional<std::string_view> music() const = 0;
};

// The kept replays, as the game is handed them: the folder in the window, a test's folder in the runner.
class ReplayShelf {
 public:
  virtual ~ReplayShelf() = default;
  // Newest first.
  virtual std::vector<ShelfEntry> list() = 0;
  // Keeps a replay for good, or hands it back to the newest-20 rule; why it could not, or empty.
  virtual std::string set_kept(const std::string& file, bool kept) = 0;
  // Removes a replay; why it could not, or empty.
  virtual std::string remove(const std::string& file) = 0;
  // Starts watching a replay; null, with `why` set, when it cannot be played.
  virtual std::unique_ptr<ReplayViewer> watch(const std::string& file, std::string& why) = 0;
};

// A shelf with nothing on it, for runs that are given none.
ReplayShelf& no_replays();

}  // namespace brakmor
