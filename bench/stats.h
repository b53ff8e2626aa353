#pragma once
#include <chrono>
#include <vector>

namespace brakmor::bench {

// The middle value (the mean of the two middle ones for an even count); 0 for no samples.
double median(std::vector<double> samples);

// Milliseconds since `start` on the steady clock.
double ms_since(std::chrono::steady_clock::time_point start);

// This thread's CPU time in milliseconds: unlike the wall clock, it does not count the time other
// processes on a busy machine hold the processor.
double thread_cpu_ms();

}  // namespace brakmor::bench
