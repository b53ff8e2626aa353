#pragma once
#include <cstddef>
#include <cstdint>

namespace brakmor {

// Adds a sound into the 32-bit sum at a mixer volume (0-128), each sample scaled as SDL's mixer scales
// it: times the volume, divided by 128, the remainder dropped towards zero. The sum clips nothing; the
// limiter brings it down to 16 bits afterwards.
inline void add_at_volume(std::int32_t* sum, const std::int16_t* sound, std::size_t samples, int volume) {
  if (volume <= 0) return;
  for (std::size_t i = 0; i < samples; ++i) sum[i] += std::int32_t{sound[i]} * volume / 128;
}

}  // namespace brakmor
