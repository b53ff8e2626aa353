#pragma once
#include <cstdint>

namespace brakmor::art {

// Deterministic hash noise, so every run draws the same scenery.
inline double hash01(uint32_t a, uint32_t b = 0) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / double(0x1000000);
}

// Smooth 1-D value noise in [0, 1) with features about `period` units apart.
double smooth_noise(double x, double period, uint32_t seed);

}  // namespace brakmor::art
