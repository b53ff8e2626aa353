#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/input.h"
#include "igra/snapshot.h"
#include "online/rollback_session.h"

namespace brakmor {
class Game;
}

namespace brakmor::online {

// What one tick left behind in its latest run, kept until the tick is confirmed: then it is what both
// machines agree happened (the trace line, the lines on standard output, the replay's entry).
struct TickRecord {
  Input input;                     // the shared input the rules took
  std::vector<std::string> lines;  // what the rules wrote
  std::string note;                // the caller's own account of the state after the tick (a trace line)
  bool decided = false;            // a fighter's health reached 0 (the match's last round) by the end of the tick
};

// The real game as a rollback fight. The game must already be on its fight screen, both fighters built
// (two players, the kinds and size of the agreement).
//
// A first-shown tick goes through `show`, which runs it as the window or runner always does (drawing it);
// a re-run takes Game::rerun with the same inputs (nothing drawn, presented, written or heard). The checksum names only
// what both machines share: the volumes and the mute are each player's own and are left out.
class GameLink final : public RollbackGame {
 public:
  struct Hooks {
    // Runs one tick of the game with the seats' inputs, as a tick that is shown (required).
    std::function<void(const TickInputs&)> show;
    // After a first-shown tick: start its sounds, take its pictures (optional).
    std::function<void(std::uint32_t tick)> shown;
    // After every run of a tick: the caller's account of the state, kept with the tick (optional).
    std::function<std::string(std::uint32_t tick, const std::vector<std::string>& lines)> note;
    // The tick is final (required).
    std::function<void(std::uint32_t tick, const TickRecord&)> confirmed;
  };

  GameLink(Game& game, Hooks hooks);

  void save(int slot) override;
  void load(int slot) override;
  std::uint32_t advance(std::uint32_t tick, const TickInputs& inputs, TickRun run) override;
  void confirmed(std::uint32_t tick, const TickInputs& inputs, std::uint32_t checksum) override;

  // The checksum both machines compare: of the game's state, without what is local to one machine.
  static std::uint32_t shared_checksum(const Snapshot& snapshot);

 private:
  // Far more than the ticks a correction can reach back (the session predicts at most 8).
  static constexpr std::uint32_t kKept = 64;

  Game& game_;
  Hooks hooks_;
  std::array<Snapshot, RollbackSession::kSnapshotSlots> slots_;
  std::array<TickRecord, kKept> records_;
};

}  // namespace brakmor::online
