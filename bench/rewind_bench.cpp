#include "rewind_bench.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "igra/rewind_ring.h"
#include "roster/roster.h"
#include "stats.h"

namespace brakmor::bench {

namespace {

Input holding(std::initializer_list<Key> keys) {
  Input in;
  for (Key k : keys) in.keys[static_cast<std::size_t>(k)] = true;
  return in;
}

}  // namespace

RewindResult measure_rewind(Game& game, OffscreenFrontend& frontend, const Effort& effort) {
  game.set_window_size(1200, 800);
  game.choose_fighters(kRosterRak, kRosterGlaid);
  game.start_training();
  Input computer;
  computer.dummy_mode = "computer";
  frontend.feed(computer);
  game.tick();

  const Input rewinding = holding({Key::Rewind});
  RewindRing ring;
  std::vector<double> round_ms, tick_samples, keep_samples, rewound_samples;
  for (int r = 0; r < effort.rewind_rounds; ++r) {
    // Each tick's state is set aside untimed and kept afterwards in one timed run: a clock read costs a
    // few microseconds here, as much as a keep, and timing each keep alone would mostly time the clock.
    // Copying a set-aside state costs what taking it from the game does, and letting the copies go at the
    // end what the ring's overwriting of its oldest ticks does.
    std::vector<Snapshot> played;
    played.reserve(kRewindTicks);
    for (int t = 0; t < kRewindTicks; ++t) {
      frontend.feed(t % 40 < 20 ? holding({Key::H, Key::X}) : holding({Key::F, Key::T, Key::X}));
      const double start = thread_cpu_ms();
      game.tick();
      tick_samples.push_back(thread_cpu_ms() - start);
      played.push_back(game.snapshot());
    }
    double start = thread_cpu_ms();
    for (int t = 0; t < kRewindTicks; ++t) ring.keep(r * kRewindTicks + t, Snapshot(played[t]), {});
    played.clear();
    const double kept_ms = thread_cpu_ms() - start;
    start = thread_cpu_ms();
    for (int t = 0; t < kRewindTicks; ++t) game.rerun(rewinding);
    const double rewound_ms = thread_cpu_ms() - start;
    round_ms.push_back(kept_ms + rewound_ms);
    keep_samples.push_back(kept_ms);
    rewound_samples.push_back(rewound_ms);
    // Each round must have walked the whole ten seconds back, or the figure measures less than it says.
    if (game.state().training->rewind != kRewindTicks)
      throw std::runtime_error("the rewind went back " + std::to_string(game.state().training->rewind) +
                               " ticks, not " + std::to_string(kRewindTicks));
  }
  return {median(round_ms), median(tick_samples), median(keep_samples), median(rewound_samples), effort.rewind_rounds};
}

}  // namespace brakmor::bench
