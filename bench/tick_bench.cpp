/*
 * Measures the mean cost of a fight tick against that of a bare frame of the same size. Both are
 * warmed up together, then timed in turn within each round, and the medians of the round means are
 * returned. The fight driver's counters tell what happened in the measured ticks.
 */
#include "tick_bench.h"

#include <vector>

#include "bare_frame.h"
#include "fight_driver.h"
#include "stats.h"

namespace brakmor::bench {

TickResult measure_ticks(Game& game, OffscreenFrontend& frontend, int width, int height, const Effort& effort) {
  game.set_window_size(width, height);
  FightDriver driver(game, frontend);
  BareFrame bare(width, height, game.services().sprites_dir);
  for (int i = 0; i < effort.warm_up_ticks; ++i) {
    driver.prepare();
    driver.tick();
    bare.compose();
  }
  // The driver counts from its creation, so the warm-up's totals are noted here and subtracted
  // from the final ones.
  const int warm_scrolled = driver.scrolled_ticks();
  const int warm_restarts = driver.restarts();
  const int warm_strikes_one = driver.strikes_one();
  const int warm_strikes_two = driver.strikes_two();

  std::vector<double> game_rounds, bare_rounds;
  for (int r = 0; r < effort.rounds; ++r) {
    double game_total = 0;
    for (int i = 0; i < effort.per_round; ++i) {
      driver.prepare();
      // The clock covers the tick alone; preparing it is left out.
      const double start = thread_cpu_ms();
      driver.tick();
      game_total += thread_cpu_ms() - start;
    }
    game_rounds.push_back(game_total / effort.per_round);

    const double start = thread_cpu_ms();
    // Bare frames need no untimed step between them, so one pair of clock readings spans the whole
    // run.
    for (int i = 0; i < effort.per_round; ++i) bare.compose();
    bare_rounds.push_back((thread_cpu_ms() - start) / effort.per_round);
  }
  driver.prepare();  // counts the scroll of the last measured tick
  return {median(game_rounds),
          median(bare_rounds),
          effort.rounds * effort.per_round,
          driver.scrolled_ticks() - warm_scrolled,
          driver.restarts() - warm_restarts,
          driver.strikes_one() - warm_strikes_one,
          driver.strikes_two() - warm_strikes_two};
}

}  // namespace brakmor::bench
