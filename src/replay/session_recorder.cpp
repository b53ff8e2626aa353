#include "replay/session_recorder.h"

#include <vector>

#include "common/terminal_text.h"
#include "replay/kept_replays.h"
#include "settings/atomic_write.h"

namespace brakmor::replay {

void SessionRecorder::after_tick(const GameState& state) {
  recorder_.add(state.input);
  // A tick belongs to a fight when the fight screen was current before it (the tick that leaves it
  // included) or after it (the tick that starts it).
  const bool on_fight_now = state.current == kFightScreen;
  if (on_fight_ || on_fight_now) fight_end_ = recorder_.inputs().size();
  if (on_fight_now) ++fight_ticks_;
  on_fight_ = on_fight_now;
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
