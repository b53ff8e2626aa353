/*
 * Fades between two hashes, one per whole step of x / period, along 3f² - 2f³, which is flat at
 * both ends.
 */
#include "art/noise.h"

#include <cmath>

namespace brakmor::art {

double smooth_noise(double x, double period, uint32_t seed) {
  const double u = x / period;
  const double cell = std::floor(u);
  const double f = u - cell;
  const double s = f * f * (3 - 2 * f);
  const auto i = static_cast<uint32_t>(static_cast<int64_t>(cell) & 0xFFFFFFF);
  return hash01(i, seed) * (1 - s) + hash01(i + 1, seed) * s;
}

}  // namespace brakmor::art
