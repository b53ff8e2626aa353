#include "common/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

namespace brakmor {
namespace {

// The first outputs of the PCG32 reference demo (seed 42, stream 54), as its author published them.
TEST(Pcg32, GivesThePublishedOutputs) {
  Pcg32 rng(42, 54);
  constexpr std::array<std::uint32_t, 6> kPublished{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                    0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t expected : kPublished) EXPECT_EQ(rng.next(), expected);
}

// A bound just above 2^31 throws away every draw under 2^31 - 1: the second published output
// (0x7b47f409) is drawn again, the first and third are kept and reduced.
TEST(Pcg32, BoundedDrawRejectsTheUnevenTail) {
  Pcg32 rng(42, 54);
  constexpr std::uint32_t kBound = 0x80000001U;
  EXPECT_EQ(rng.below(kBound), 0xa15c02b7U - kBound);
  EXPECT_EQ(rng.below(kBound), 0xba1d3330U - kBound);
  EXPECT_EQ(rng.next(), 0x83d2f293U) << "exactly one draw was thrown away";
}

TEST(SeededRandom, IsTheGeneratorOnItsFixedStream) {
  SeededRandom dice(42);
  // 0xa15c02b7 % 6 == 3, 0x7b47f409 % 6 == 3, 0xba1d3330 % 6 == 2; six divides 2^32 - 4, so only
  // draws under 4 are ever thrown away.
  EXPECT_EQ(dice.uniform(0, 5), 3);
  EXPECT_EQ(dice.uniform(10, 15), 13);
  EXPECT_EQ(dice.uniform(-3, 2), -1);
}

TEST(SeededRandom, StaysInsideEveryRangeAndCoversIt) {
  struct Range {
    int low, high;
  };
  for (const Range r : {Range{3, 6}, Range{6, 9}, Range{0, 5}, Range{-2, 2}, Range{7, 7}}) {
    SeededRandom dice(1);
    std::array<int, 8> seen{};
    for (int i = 0; i < 4000; ++i) {
      const int v = dice.uniform(r.low, r.high);
      ASSERT_GE(v, r.low);
      ASSERT_LE(v, r.high);
      ++seen[static_cast<std::size_t>(v - r.low)];
    }
    const int values = r.high - r.low + 1;
    // Each value within 15 % of its fair share: far wider than chance, far narrower than a bias.
    for (int v = 0; v < values; ++v) EXPECT_NEAR(seen[static_cast<std::size_t>(v)], 4000 / values, 600 / values);
  }
  SeededRandom wide(9);
  const int v = wide.uniform(INT_MIN, INT_MAX);
  EXPECT_TRUE(v >= INT_MIN && v <= INT_MAX);
}

TEST(SeededRandom, SavedStateGivesTheSameDrawsAgain) {
  SeededRandom dice(7);
  dice.uniform(0, 100);
  const RandomState saved = dice.save();
  std::array<int, 20> first{}, again{};
  for (int& v : first) v = dice.uniform(0, 1000);
  dice.restore(saved);
  for (int& v : again) v = dice.uniform(0, 1000);
  EXPECT_EQ(first, again);
  EXPECT_NE(SeededRandom(7).save(), SeededRandom(8).save());
}

}  // namespace
}  // namespace brakmor
