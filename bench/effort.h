#pragma once

namespace brakmor::bench {

// How often each measurement repeats. The full effort gives the figures worth reading; the quick one
// runs every measurement through once, in seconds, so that the suite shows the bench still builds and
// runs: its figures mean nothing.
struct Effort {
  int warm_up_ticks;     // fight ticks played before a fight-tick measurement starts
  int rounds;            // rounds of fight ticks (tick, sound), each the mean of `per_round` ticks
  int per_round;         //
  int rollback_rounds;   // rollbacks of 8 ticks
  int startup_runs;      // runner start-ups, and decodes of the start-up files beside them
  int phase_runs;        // in-process runs of the start-up steps
  int memory_runs;       // fights played by the runner for its peak memory
  int online_ticks;      // ticks each side plays online, per input delay
  int scaled_rounds;     // rounds of scaled frames, each the mean of `scaled_per_round` frames
  int scaled_per_round;  //
  int rewind_rounds;     // rounds of 10 s of training played, then rewound
};

inline constexpr Effort kFullEffort{60, 31, 40, 201, 7, 5, 3, 1200, 9, 3, 9};
inline constexpr Effort kQuickEffort{2, 1, 2, 1, 1, 1, 1, 40, 1, 1, 1};

}  // namespace brakmor::bench
