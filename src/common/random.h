#pragma once
#include <cstdint>
#include <random>

namespace brakmor {

// The computer opponent's dice: a uniform whole number, both bounds included.
class Random {
 public:
  virtual ~Random() = default;
  virtual int uniform(int low, int high) = 0;
};

class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  int uniform(int low, int high) override { return std::uniform_int_distribution<int>(low, high)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace brakmor
