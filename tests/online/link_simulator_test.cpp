// The simulated bad link: reproducible for a seed, and its faults come in the proportions asked for.
#include "online/link_simulator.h"

#include <gtest/gtest.h>

#include <map>

namespace brakmor::online {
namespace {

// OutOfStep serves only as a carrier here: its tick field holds the packet's number, which
// number_of reads back.
Wire numbered(std::uint32_t n) { return encode(OutOfStep{n}); }

std::uint32_t number_of(const Outgoing& out) { return std::get<OutOfStep>(*decode(out.wire.view()).packet).tick; }

struct Delivery {
  std::int64_t at;
  std::uint32_t number;
  bool operator==(const Delivery&) const = default;
};

// Sends packet n at time 10 n (unreliably, or every fifth reliably) and records when each leaves.
std::vector<Delivery> deliveries(LinkConditions link, std::uint32_t seed, int count = 2000) {
  LinkSimulator sim(link, seed);
  std::vector<Delivery> out;
  // The extra 2000 steps after the last send let delayed packets leave before the count is taken.
  for (std::int64_t now = 0; now < count * 10 + 2000; ++now) {
    // Packet 7 goes out unreliably at time 70; packets 0, 5, 10 and so on fall on multiples of 50
    // and go reliably.
    if (now % 10 == 0 && now / 10 < count) sim.send(numbered(static_cast<std::uint32_t>(now / 10)), now % 50 == 0, now);
    for (const Outgoing& o : sim.due(now)) out.push_back({now, number_of(o)});
  }
  return out;
}

TEST(LinkSimulator, TheSameSeedGivesTheSameFatesAndAnotherSeedOthers) {
  const LinkConditions link{60, 30, 15, 10};
  EXPECT_EQ(deliveries(link, 7), deliveries(link, 7));
  EXPECT_NE(deliveries(link, 7), deliveries(link, 8));
}

TEST(LinkSimulator, DelaysLosesAndDoublesInTheProportionsAsked) {
  for (const LinkConditions link : {LinkConditions{0, 0, 0, 0}, LinkConditions{60, 20, 5, 5},
                                    LinkConditions{150, 40, 15, 10}, LinkConditions{0, 0, 50, 0}}) {
    const int count = 2000;
    std::map<std::uint32_t, int> copies;
    std::int64_t shortest = INT64_MAX, longest = 0;
    for (const Delivery& d : deliveries(link, 3, count)) {
      ++copies[d.number];
      // The send time follows from the number: packet 7 leaving at 135 was sent at 70 and took 65.
      const std::int64_t took = d.at - static_cast<std::int64_t>(d.number) * 10;
      shortest = std::min(shortest, took);
      longest = std::max(longest, took);
    }
    int lost = 0, doubled = 0, reliable_missing = 0;
    for (int n = 0; n < count; ++n) {
      const int c = copies.count(n) ? copies[n] : 0;
      // A reliable packet must leave exactly once, so a loss and a double both count against it.
      if (n % 5 == 0)
        reliable_missing += c != 1;
      else if (c == 0)
        ++lost;
      else if (c == 2)
        ++doubled;
    }
    const int unreliable = count - count / 5;
    EXPECT_EQ(reliable_missing, 0);
    EXPECT_NEAR(100.0 * lost / unreliable, link.loss_percent, 2.5) << link.delay_ms;
    // A lost packet cannot show up twice, so doubles are expected only among the survivors: 10
    // percent duplicates with 15 percent loss gives 8.5.
    EXPECT_NEAR(100.0 * doubled / unreliable, link.duplicate_percent * (100 - link.loss_percent) / 100.0, 2.5);
    // Exact on purpose: among this many packets at least one must get no jitter at all.
    EXPECT_EQ(shortest, link.delay_ms);
    EXPECT_LE(longest, link.delay_ms + link.jitter_ms);
  }
}

TEST(LinkSimulator, ReliablePacketsKeepTheirOrderThroughJitter) {
  // Jitter of up to 200 against sends one step apart would let later packets overtake earlier ones
  // unless the simulator holds them in order.
  LinkSimulator sim({50, 200, 0, 0}, 9);
  std::vector<std::uint32_t> order;
  for (std::int64_t now = 0; now < 3000; ++now) {
    if (now < 1000) sim.send(numbered(static_cast<std::uint32_t>(now)), true, now);
    for (const Outgoing& o : sim.due(now)) order.push_back(number_of(o));
  }
  ASSERT_EQ(order.size(), 1000u);
  for (std::size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], i);
}

TEST(LinkSimulator, HoldsNoMoreThanItsBound) {
  // With a delay this long nothing falls due, so the 50 sends beyond the bound have to be dropped.
  LinkSimulator sim({100000, 0, 0, 0}, 1);
  for (std::size_t i = 0; i < LinkSimulator::kMaxWaiting + 50; ++i) sim.send(numbered(1), false, 0);
  EXPECT_EQ(sim.waiting(), LinkSimulator::kMaxWaiting);
}

}  // namespace
}  // namespace brakmor::online
