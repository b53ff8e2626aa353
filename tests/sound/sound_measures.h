/*
 * Measures the loudness of interleaved left and right samples for the sound tests. Ranges count
 * samples, not frames, run up to but not including their end, and are cut at the end of the data.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/wav_io.h"

namespace brakmor::test {

// Levels of interleaved stereo frames, in the units of a 16-bit sample.
inline constexpr double kFullScale = 32767.0;
// Silence is lifted to 1e-9, giving about -270 instead of minus infinity.
inline double decibels(double level) { return 20 * std::log10(std::max(level, 1e-9) / kFullScale); }

// Widening to int first lets -32768 count as 32768.
inline int peak(const Frames& f, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int highest = 0;
  for (std::size_t i = from; i < std::min(to, f.size()); ++i) highest = std::max(highest, std::abs(int{f[i]}));
  return highest;
}

inline double rms(const Frames& f, std::size_t from, std::size_t to) {
  to = std::min(to, f.size());
  if (to <= from) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(f[i]) * f[i];
  return std::sqrt(sum / (to - from));
}

// The mean of one channel (0 left, 1 right).
inline double mean(const Frames& f, int channel) {
  double sum = 0;
  for (std::size_t i = channel; i < f.size(); i += 2) sum += f[i];
  return sum / (f.size() / 2);
}

// Doubling after the cut keeps the result even, on a frame boundary.
inline std::size_t samples_of_ms(double ms) { return static_cast<std::size_t>(48 * ms) * 2; }

}  // namespace brakmor::test
