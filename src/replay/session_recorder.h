#pragma once
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>

#include "igra/game_state.h"
#include "replay/replay_file.h"

namespace brakmor::replay {

// Records a session in the window tick by tick, as the game took each tick's input, and remembers where
// its last fight ended: a kept replay holds the session up to there, since a replay must start where its
// header can put the game (the session's start) and the ticks after the last fight show no fight.
inline constexpr std::size_t kShortestKeptFight = 40;  // ticks: 2 s

class SessionRecorder {
 public:
  explicit SessionRecorder(const ReplaySetup& setup)
      : recorder_(setup), shown_(setup.fight ? kFightScreen : kMainMenu) {}

  // After every tick, with the game's state as that tick left it. A tick spent on the Replays screen is
  // kept as its mute key, its pointer and the window's news only: what the player did there rests on the
  // folder, which a replay does not carry, and leaves nothing behind once the screen is left, so the
  // session plays back the same whatever the folder holds. The tick that leaves it is kept whole.
  // The recording ends with the tick that opens the Online screen: what follows may be online, which
  // no replay can play back.
  void after_tick(const GameState& state);

  // A session cut short before a fight really began (under 2 s on the fight screen in all) is not kept.
  bool had_fight() const { return fight_ticks_ >= kShortestKeptFight; }
  // The whole session.
  std::string whole_text() const { return recorder_.text(); }
  // The session from its start to the tick that left its last fight (or the last tick, when the session
  // ended during it); empty when there was no fight.
  std::string fights_text() const;
  std::size_t ticks() const { return recorder_.inputs().size(); }

 private:
  ReplayRecorder recorder_;
  int shown_;                    // the screen current after the last tick: the one the next tick runs
  bool listening_ = false;       // the Controls page was listening for a key after the last tick
  bool on_fight_ = false;        // the fight screen was current after the last tick
  std::size_t fight_end_ = 0;    // ticks up to the end of the last fight seen so far
  std::size_t fight_ticks_ = 0;  // ticks that ended on the fight screen
  bool ended_ = false;           // the Online screen was opened
};

// When a session in the window ends: the whole of it to `record_file` when one was asked for (empty:
// none), and its fights among the kept replays in `kept_folder`. Each file that cannot be written costs
// one line on `err`; false when the asked-for file could not be written.
bool save_session(const SessionRecorder& session, const std::string& record_file,
                  const std::filesystem::path& kept_folder, std::time_t now, std::ostream& err);

}  // namespace brakmor::replay
