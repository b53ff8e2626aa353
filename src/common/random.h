#pragma once
#include <cstdint>
#include <stdexcept>

#include "common/state_fields.h"

namespace brakmor {

// Everything a generator needs to go on exactly where it stood: two 64-bit words.
struct RandomState {
  std::uint64_t state = 0;
  std::uint64_t increment = 0;
  bool operator==(const RandomState&) const = default;
};

template <typename Self, typename Visit>
requires StateOf<Self, RandomState>
void for_each_field(Self& s, Visit&& v) {
  auto& [state, increment] = s;
  v("state", state);
  v("increment", increment);
}

// The computer opponent's dice: a uniform whole number, both bounds included.
class Random {
 public:
  virtual ~Random() = default;
  virtual int uniform(int low, int high) = 0;
  // Dice that can be put back where they stood, for snapshots; others refuse.
  virtual RandomState save() const { throw std::logic_error("these dice cannot be saved"); }
  virtual void restore(const RandomState&) { throw std::logic_error("these dice cannot be restored"); }
};

// PCG32 (XSH RR, 64-bit state, 32-bit output) as published by M. E. O'Neill, with its own seeding:
// the same seed gives the same numbers whatever compiler or standard library built the game, so a
// recorded fight plays back everywhere.
class Pcg32 {
 public:
  static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

  Pcg32(std::uint64_t seed, std::uint64_t stream) {
    state_.increment = (stream << 1U) | 1U;
    next();
    state_.state += seed;
    next();
  }

  std::uint32_t next() {
    const std::uint64_t old = state_.state;
    state_.state = old * kMultiplier + state_.increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rotation) | (xorshifted << ((32U - rotation) & 31U));
  }

  // Uniform in [0, bound): draws below 2^32 mod bound are thrown away and drawn again, so that no
  // value is likelier than another (a plain remainder would favour the small ones).
  std::uint32_t below(std::uint32_t bound) {
    const std::uint32_t threshold = (0U - bound) % bound;
    for (;;) {
      const std::uint32_t r = next();
      if (r >= threshold) return r % bound;
    }
  }

  const RandomState& state() const { return state_; }
  void set_state(const RandomState& s) { state_ = s; }

 private:
  RandomState state_;
};

// The game's dice: PCG32 on a fixed stream, seeded by the run's seed.
class SeededRandom final : public Random {
 public:
  static constexpr std::uint64_t kStream = 54;

  explicit SeededRandom(std::uint64_t seed) : engine_(seed, kStream) {}
  int uniform(int low, int high) override {
    // The span is counted in unsigned arithmetic, so even the widest int range does not overflow.
    const std::uint32_t span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1U;
    const std::uint32_t offset = span == 0 ? engine_.next() : engine_.below(span);
    return static_cast<int>(static_cast<std::uint32_t>(low) + offset);
  }
  RandomState save() const override { return engine_.state(); }
  void restore(const RandomState& s) override { engine_.set_state(s); }

 private:
  Pcg32 engine_;
};

}  // namespace brakmor
