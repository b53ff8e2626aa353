/*
 * Stands between the game and the window: each drain takes the player's own input off the window,
 * looks in it for a wish to leave, and returns the script's next tick instead. line_ and nth_ mark
 * the place in the script and move on with each drain, so one drain is one recorded tick.
 */
#include "replay/replay_playback.h"

#include "replay/keyboard_taps.h"

namespace brakmor::replay {

ReplayPlayback::ReplayPlayback(Frontend& window, const std::vector<sim::Directive>& script, KeyBindings keys)
    : window_(window), script_(script), keys_(keys) {
  while (line_ < script_.size() && script_[line_].count <= 0) ++line_;
}

void ReplayPlayback::hear_player(const Input& own) {
  if (own.down(Key::Space) || own.down(Key::Escape) || own.close_requested) left_ = true;
}

Input ReplayPlayback::drain() {
  hear_player(window_.drain());
  Input input;
  if (has_next()) {
    const sim::Directive& d = script_[line_];
    input = sim::input_for(d, nth_, carry_);
    for (const std::string& name : d.keyboard_keys)
      if (const auto held = scancode_named(name)) keys_.press(*held, input.keys);
    press_keyboard_taps(d, nth_, keys_, input);
    // Lines with a count of zero or less are stepped over here and in the constructor, so line_
    // rests on a line with ticks to give or at the end, as has_next needs.
    if (++nth_ >= d.count) {
      nth_ = 0;
      do ++line_;
      while (line_ < script_.size() && script_[line_].count <= 0);
    }
  }
  // Leaving ends the game as closing its window would.
  if (left_) input.close_requested = true;
  return input;
}

void ReplayPlayback::hold_last_frame() {
  while (!left_) {
    window_.wait_frame();
    hear_player(window_.drain());
    window_.present();
  }
}

void check_playable_in_window(const Replay& replay, const std::string& file) {
  for (const sim::Directive& d : replay.script) {
    for (const auto* names : {&d.keyboard_keys, &d.tapped_keyboard_keys})
      for (const std::string& name : *names)
        if (!scancode_named(name)) throw ReplayError(file, d.line, "unknown key '" + quoted_for_terminal(name) + "'");
    if (sim::uses_pads({d})) throw ReplayError(file, d.line, "pads by button play back only in brakmor-sim");
  }
}

}  // namespace brakmor::replay
