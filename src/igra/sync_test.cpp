/*
 * Replays the last few ticks from an old snapshot and compares checksums, keeping a sliding window
 * of states and inputs in step; the game must already have taken its tick when after_tick() runs.
 */
#include "igra/sync_test.h"

#include "igra/game.h"

namespace brakmor {

SyncTest::SyncTest(Game& game, int depth) : game_(game), depth_(static_cast<std::size_t>(depth)) {
  before_.push_back(game_.snapshot());
}

std::optional<SyncTest::Mismatch> SyncTest::after_tick() {
  ++tick_;
  inputs_.push_back(game_.state().input);
  // At depth 2 the third tick drops the oldest pair, so ticks two and three are replayed; earlier
  // calls replay fewer.
  if (inputs_.size() > depth_) {
    inputs_.pop_front();
    before_.pop_front();
  }
  const Snapshot now = game_.snapshot();
  Snapshot from = before_.front();
  if (tamper) tamper(from, game_);
  game_.restore(from);
  for (const Input& input : inputs_) game_.rerun(input);
  const Snapshot again = game_.snapshot();
  const std::uint64_t expected = checksum(now), rerun = checksum(again);
  // Put back before the comparison, so a mismatch also leaves the real state.
  game_.restore(now);
  before_.push_back(now);
  if (expected == rerun) return std::nullopt;
  return Mismatch{tick_, checksum_hex(expected), checksum_hex(rerun), first_difference(now, again)};
}

std::string describe(const SyncTest::Mismatch& m, int depth) {
  return "synctest: tick " + std::to_string(m.tick) + ": checksum " + m.expected + " after the tick, " + m.rerun +
         " after re-running " + std::to_string(depth) + " ticks; first difference " + m.field;
}

}  // namespace brakmor
