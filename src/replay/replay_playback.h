#pragma once
#include <cstddef>
#include <vector>

#include "platform/frontend.h"
#include "platform/key_bindings.h"
#include "replay/replay_file.h"
#include "script/script.h"

namespace brakmor::replay {

// The window, with the game's input taken from a replay: the window still shows every frame, plays at
// its own 20 ticks a second and hears the player, but the player's keys, mouse and pads reach the game
// no more; Space, Escape or closing the window leaves.
class ReplayPlayback final : public Frontend {
 public:
  // `script` must outlive the playback; key:NAME words are read through `keys` as the runner reads them.
  ReplayPlayback(Frontend& window, const std::vector<sim::Directive>& script, KeyBindings keys = {});

  Canvas& open_window(int width, int height) override { return window_.open_window(width, height); }
  void set_caption_and_icon(const std::string& caption, const Picture& icon) override {
    window_.set_caption_and_icon(caption, icon);
  }
  void wait_frame() override { window_.wait_frame(); }
  // Drains the window for the player's way out, and gives the game the replay's next tick.
  Input drain() override;
  void set_pad_mode(PadMode mode) override { window_.set_pad_mode(mode); }
  void present() override { window_.present(); }
  void resize(int width, int height) override { window_.resize(width, height); }
  void toggle_fullscreen() override { window_.toggle_fullscreen(); }

  // Whether the replay has a tick left to give.
  bool has_next() const { return line_ < script_.size(); }
  // Whether the player asked to leave.
  bool left() const { return left_; }
  // Once the replay has run out: the last frame stays on screen until the player leaves.
  void hold_last_frame();

 private:
  void hear_player(const Input& own);

  Frontend& window_;
  const std::vector<sim::Directive>& script_;
  KeyBindings keys_;
  std::size_t line_ = 0;
  long nth_ = 0;
  sim::ScriptCarry carry_;
  bool left_ = false;
};

// Refuses, as ReplayError, what the window cannot play from a replay read from `file`: a key named by
// the keyboard that SDL does not know, and pads driven by button, which only the runner's own pads can
// press.
void check_playable_in_window(const Replay& replay, const std::string& file);

}  // namespace brakmor::replay
