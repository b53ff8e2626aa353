/*
 * Supplies the benchmarks' median and their two clocks, one for elapsed time and one for processor
 * time.
 */
#include "stats.h"

#include <time.h>

#include <algorithm>

namespace brakmor::bench {

// Sorts its own copy, so the caller's samples keep their order.
double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  // For 4, 1, 3, 2 the sorted middle pair is 2 and 3, which gives 2.5.
  return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Only the difference between two readings taken on the same thread is meaningful.
double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace brakmor::bench
