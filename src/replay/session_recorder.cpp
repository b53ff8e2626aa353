#include "replay/session_recorder.h"

#include <vector>

#include "common/terminal_text.h"
#include "replay/kept_replays.h"
#include "settings/atomic_write.h"

namespace brakmor::replay {

namespace {

// What a tick on the Replays screen that stays there is recorded as.
Input outside_the_shelf(const Input& taken) {
  Input kept;
  const auto mute = static_cast<std::size_t>(Key::M);
  kept.keys[mute] = taken.keys[mute];
  kept.key_pressed[mute] = taken.key_pressed[mute];
  kept.pointer_x = taken.pointer_x;
  kept.pointer_y = taken.pointer_y;
  kept.close_requested = taken.close_requested;
  kept.focus_lost = taken.focus_lost;
  kept.seat_emptied = taken.seat_emptied;
  kept.seat_filled = taken.seat_filled;
  return kept;
}

}  // namespace

void SessionRecorder::after_tick(const GameState& state) {
  if (ended_) return;
  const bool stayed_on_shelf = shown_ == kReplays && state.current == kReplays;
  recorder_.add(stayed_on_shelf ? outside_the_shelf(state.input) : as_recorded(state.input, listening_));
  shown_ = state.current;
  listening_ = state.settings_pages && state.settings_pages->listening;
  // A tick belongs to a fight when the fight screen was current before it (the tick that leaves it
  // included) or after it (the tick that starts it).
  const bool on_fight_now = state.current == kFightScreen;
  if (on_fight_ || on_fight_now) fight_end_ = recorder_.inputs().size();
  if (on_fight_now) ++fight_ticks_;
  on_fight_ = on_fight_now;
  ended_ = state.current == kOnline;
}

std::string SessionRecorder::fights_text() const {
  if (!had_fight()) return {};
  const std::vector<Input>& all = recorder_.inputs();
  return replay_text(recorder_.setup(), std::vector<Input>(all.begin(), all.begin() + fight_end_));
}

bool save_session(const SessionRecorder& session, const std::string& record_file,
                  const std::filesystem::path& kept_folder, std::time_t now, std::ostream& err) {
  bool recorded = true;
  if (!record_file.empty()) {
    if (const auto problem = write_atomically(record_file, session.whole_text())) {
      err << "brakmor: cannot write the replay to " << quoted_file_name(record_file) << ": " << *problem << '\n';
      recorded = false;
    }
  }
  if (session.had_fight()) {
    if (const auto problem = keep_replay(kept_folder, session.fights_text(), now))
      err << "brakmor: cannot keep this session's replay: " << *problem << '\n';
  }
  return recorded;
}

}  // namespace brakmor::replay
