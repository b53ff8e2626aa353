#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/output.h"
#include "common/random.h"
#include "fighter_drawing/gallery.h"
#include "igra/game.h"
#include "igra/replay_shelf.h"
#include "platform/offscreen_frontend.h"
#include "platform/picture.h"
#include "replay/replay_file.h"

namespace brakmor::replay {

// Every tick's input of a replay, as the game takes it: key:NAME words through the standard bindings.
std::vector<Input> replay_inputs(const Replay& replay);

// A replay played by its own game, offscreen at the replay's size, a tick at a time: what the Replays
// screen shows while it is watched. Its lines go to `output`.
class WatchedReplay final : public ReplayViewer {
 public:
  WatchedReplay(const Replay& replay, const Galleries& galleries, const std::string& sprites_dir, Output& output);

  bool step() override;
  long ticks_run() const override { return static_cast<long>(next_); }
  long length() const override { return static_cast<long>(inputs_.size()); }
  const Picture& frame() const override { return frame_; }
  std::vector<std::string_view> take_sounds() override;
  std::optional<std::string_view> music() const override { return game_.state().sound_cues.music; }

 private:
  std::vector<Input> inputs_;
  std::size_t next_ = 0;
  OffscreenFrontend frontend_;
  SeededRandom random_;
  Game game_;
  Picture frame_;  // a view of the offscreen target's pixels
  SDL_Surface* viewed_ = nullptr;
  std::vector<std::string_view> sounds_;
};

// What the list says of a replay: the fighters of its last fight, who won it, how long it runs and
// whether it was online; found by running its rules to the end without drawing.
struct ReplaySummary {
  std::string fighters;
  std::string outcome;
  std::string length;
  bool online = false;
};
ReplaySummary summarise(const Replay& replay, const Galleries& galleries, const std::string& sprites_dir);

}  // namespace brakmor::replay
