/*
 * Times a rollback in a running fight. Two queues of equal length hold the last ticks' starting
 * states and inputs; each round plays one more tick, then goes back to the oldest state, re-runs
 * the queued inputs and returns to the present.
 */
#include "rollback_bench.h"

#include <deque>
#include <vector>

#include "fight_driver.h"
#include "stats.h"

namespace brakmor::bench {

RollbackResult measure_rollback(Game& game, OffscreenFrontend& frontend, const Effort& effort) {
  game.set_window_size(1200, 800);
  FightDriver driver(game, frontend);
  std::deque<Snapshot> before;
  std::deque<Input> inputs;
  auto play_one = [&] {
    driver.prepare();
    // Taken before the tick, while the input is read after it, so entries at the same index are a
    // state and the input played from it.
    before.push_back(game.snapshot());
    driver.tick();
    inputs.push_back(game.state().input);
    // The ninth tick drops the oldest pair, so the front state lies exactly 8 ticks back once 8
    // have been played.
    if (inputs.size() > kRollbackTicks) {
      inputs.pop_front();
      before.pop_front();
    }
  };
  for (int i = 0; i < effort.warm_up_ticks; ++i) play_one();

  std::vector<double> samples;
  for (int r = 0; r < effort.rollback_rounds; ++r) {
    play_one();
    const double start = thread_cpu_ms();
    const Snapshot now = game.snapshot();
    game.restore(before.front());
    for (const Input& input : inputs) game.rerun(input);
    // Without this return the next round would play on from the re-run state, not from the fight
    // as played.
    game.restore(now);
    samples.push_back((thread_cpu_ms() - start) * 1000.0);
  }
  return {median(samples), effort.rollback_rounds};
}

}  // namespace brakmor::bench
