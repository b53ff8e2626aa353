#pragma once
#include <cstdint>

#include "effort.h"
#include "fighter_drawing/gallery.h"

namespace brakmor::bench {

struct OnlineResult {
  int input_delay = 0;
  int ticks = 0;                   // ticks of play on each side
  double reruns_per_second = 0;    // ticks re-run per second of play, the two sides' mean
  double worst_tick_ms = 0;        // the slowest tick of either side, its corrections included
  double online_ms_per_tick = 0;   // CPU per tick of one side online, corrections and checksums included
  double offline_ms_per_tick = 0;  // the same fight played straight on one machine
  std::uint64_t stalls = 0;        // ticks a side had to wait (more than 8 predicted)
};

// Two machines' sides of one fight in this process, joined by two simulated links (150 ms each way with
// 20 ms of jitter, 5 % of the input packets lost) on a shared 50 ms clock; then the same fight straight.
OnlineResult measure_online(const Galleries& galleries, int input_delay, const Effort& effort);

}  // namespace brakmor::bench
