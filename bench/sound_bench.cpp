/*
 * Measures what sound adds to a fight tick, and what mixing costs by itself. After a warm-up, each
 * round plays one run of ticks with the sound player and one without, all in one continuing fight.
 * The mix is fed the cues of the ticks with sound, under its own clock.
 */
#include "sound_bench.h"

#include <vector>

#include "fight_driver.h"
#include "stats.h"

namespace brakmor::bench {

SoundResult measure_sound(Game& game, OffscreenFrontend& frontend, SoundPlayer& player, OfflineMix& mix,
                          const Effort& effort) {
  game.set_window_size(1200, 800);
  FightDriver driver(game, frontend);
  // The warm-up drives the player too, so its first calls fall outside the measured rounds.
  for (int i = 0; i < effort.warm_up_ticks; ++i) {
    driver.prepare();
    driver.tick();
    player.after_tick(game.state().sound_cues.started, game.state().sound_cues.music, game.state().audio);
  }
  std::vector<double> with_rounds, without_rounds, mix_rounds;
  int effects = 0;
  for (int r = 0; r < effort.rounds; ++r) {
    double with_total = 0, mix_total = 0;
    for (int i = 0; i < effort.per_round; ++i) {
      // Preparing the tick stays outside the clock here and in the silent run, so neither mean
      // includes it.
      driver.prepare();
      const double start = thread_cpu_ms();
      driver.tick();
      // The cues are read from the state the tick has just left, so this must follow the tick; it
      // is inside the timed span.
      player.after_tick(game.state().sound_cues.started, game.state().sound_cues.music, game.state().audio);
      with_total += thread_cpu_ms() - start;
      effects += static_cast<int>(game.state().sound_cues.started.size());
      const double mix_start = thread_cpu_ms();
      // Timed apart and added to its own total, so mixing never raises the with-sound figure.
      mix.add_tick(game.state().sound_cues.started, game.state().sound_cues.music, game.state().audio);
      mix_total += thread_cpu_ms() - mix_start;
    }
    with_rounds.push_back(with_total / effort.per_round);
    mix_rounds.push_back(mix_total / effort.per_round);

    double without_total = 0;
    // These ticks carry the fight on from where the run with sound stopped; they do not replay its
    // ticks.
    for (int i = 0; i < effort.per_round; ++i) {
      driver.prepare();
      const double start = thread_cpu_ms();
      driver.tick();
      without_total += thread_cpu_ms() - start;
    }
    without_rounds.push_back(without_total / effort.per_round);
  }
  // The effects are a sum over the ticks with sound of all rounds, while the three times are
  // medians.
  return {median(with_rounds), median(without_rounds), median(mix_rounds), effects};
}

}  // namespace brakmor::bench
