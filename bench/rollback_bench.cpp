#include "rollback_bench.h"

#include <deque>
#include <vector>

#include "fight_driver.h"
#include "stats.h"

namespace brakmor::bench {

namespace {

constexpr int kWarmUpTicks = 60;
constexpr int kRounds = 201;

}  // namespace

RollbackResult measure_rollback(Game& game, OffscreenFrontend& frontend) {
  game.set_window_size(1200, 800);
  FightDriver driver(game, frontend);
  std::deque<Snapshot> before;
  std::deque<Input> inputs;
  auto play_one = [&] {
    driver.prepare();
    before.push_back(game.snapshot());
    driver.tick();
    inputs.push_back(game.state().input);
    if (inputs.size() > kRollbackTicks) {
      inputs.pop_front();
      before.pop_front();
    }
  };
  for (int i = 0; i < kWarmUpTicks; ++i) play_one();

  std::vector<double> samples;
  for (int r = 0; r < kRounds; ++r) {
    play_one();
    const double start = thread_cpu_ms();
    const Snapshot now = game.snapshot();
    game.restore(before.front());
    for (const Input& input : inputs) game.rerun(input);
    game.restore(now);
    samples.push_back((thread_cpu_ms() - start) * 1000.0);
  }
  return {median(samples), kRounds};
}

}  // namespace brakmor::bench
