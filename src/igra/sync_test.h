#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "common/input.h"
#include "igra/snapshot.h"

namespace brakmor {

class Game;

// The proof that a restored snapshot plays forward to exactly the same state: after every real tick,
// the game goes back to its snapshot of `depth` ticks earlier, re-runs those ticks with the inputs they
// took (rules only, nothing drawn), and the checksums must agree. Then the real state is put back, so
// the run goes on exactly as it would have without the check.
class SyncTest {
 public:
  struct Mismatch {
    long tick;
    std::string expected;  // the checksum after the real tick
    std::string rerun;     // the checksum after the re-run
    std::string field;     // the first rule field that differs
  };

  SyncTest(Game& game, int depth);
  // Call after each real tick; returns the mismatch that stops the run, if any.
  std::optional<Mismatch> after_tick();
  int depth() const { return static_cast<int>(depth_); }

  // Changes each snapshot just before it is restored: a test leaves a field out this way and expects
  // the stop.
  std::function<void(Snapshot& restored, const Game& now)> tamper;

 private:
  Game& game_;
  std::size_t depth_;
  long tick_ = 0;
  std::deque<Snapshot> before_;  // before_[i]: the state in which inputs_[i] was taken
  std::deque<Input> inputs_;
};

std::string describe(const SyncTest::Mismatch& m, int depth);

}  // namespace brakmor
