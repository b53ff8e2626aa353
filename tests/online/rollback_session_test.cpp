// The rollback session between two sides joined by simulated links in memory, on a simulated clock:
// every packet is encoded and decoded on the way, so the wire format is part of each run.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "online/link_simulator.h"
#include "toy_game.h"

namespace brakmor::online::test {
namespace {

struct Side {
  Side(int side, int delay, std::uint32_t seed, std::optional<std::uint32_t> fault, LinkConditions link,
       std::uint32_t link_seed)
      : game(seed, fault), session(game, side, delay), out(link, link_seed), side_index(side) {}
  ToyGame game;
  RollbackSession session;
  LinkSimulator out;  // what this side sends
  int side_index;
  std::int64_t next_tick = 0;
  std::uint64_t stalls = 0;
  bool stretch = true;
};

struct Match {
  int delay_ms = 0, jitter_ms = 0, loss = 0, dup = 0;
  int input_delay = 2;
  std::uint32_t ticks = 300;
  std::int64_t guest_start_ms = 0;  // the guest starts its clock this late
  std::optional<std::uint32_t> guest_fault;
};

void deliver(Side& from, Side& to, std::int64_t now) {
  for (const Outgoing& packet : from.out.due(now)) {
    const Decoded decoded = decode(packet.wire.view());
    ASSERT_TRUE(decoded.packet) << decoded.error;
    if (const auto* inputs = std::get_if<Inputs>(&*decoded.packet)) to.session.receive(*inputs);
    if (const auto* sums = std::get_if<Checksums>(&*decoded.packet)) to.session.receive(*sums);
  }
}

void tick_side(Side& s, std::int64_t now, std::uint32_t ticks, int tick_ms) {
  if (now < s.next_tick) return;
  if (s.session.frame() < ticks && !s.session.step(scripted_input(11, s.side_index, s.session.frame()))) {
    ++s.stalls;
  }
  if (const auto inputs = s.session.outgoing_inputs()) s.out.send(encode(*inputs), false, now);
  while (const auto sums = s.session.take_checksums()) s.out.send(encode(*sums), true, now);
  const int permille = s.stretch ? s.session.tick_length_permille() : 1000;
  s.next_tick += tick_ms * permille / 1000;
}

// Plays a whole run on a clock of whole milliseconds; returns the two sides once both confirmed every tick
// (or the clock ran far past any sane end).
std::pair<std::unique_ptr<Side>, std::unique_ptr<Side>> play(const Match& run, bool stretch = true) {
  const LinkConditions link{run.delay_ms, run.jitter_ms, run.loss, run.dup};
  auto host = std::make_unique<Side>(kHostSide, run.input_delay, 5, std::nullopt, link, 101);
  auto guest = std::make_unique<Side>(kGuestSide, run.input_delay, 5, run.guest_fault, link, 202);
  host->stretch = guest->stretch = stretch;
  guest->next_tick = run.guest_start_ms;
  constexpr int kTickMs = 50;
  for (std::int64_t now = 0; now < 600'000; ++now) {
    tick_side(*host, now, run.ticks, kTickMs);
    if (now >= run.guest_start_ms) tick_side(*guest, now, run.ticks, kTickMs);
    deliver(*host, *guest, now);
    deliver(*guest, *host, now);
    if (host->session.confirmed_ticks() == run.ticks && guest->session.confirmed_ticks() == run.ticks &&
        host->out.waiting() == 0 && guest->out.waiting() == 0)
      break;
  }
  return {std::move(host), std::move(guest)};
}

std::vector<TickInputs> inputs_of(const std::vector<Confirmed>& history) {
  std::vector<TickInputs> inputs;
  for (const Confirmed& c : history) inputs.push_back(c.inputs);
  return inputs;
}

struct LinkCase {
  int delay_ms, jitter_ms, loss, dup, input_delay;
};

class BadLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(BadLinks, BothSidesConfirmTheSameFightAsAnOfflineRun) {
  const LinkCase c = GetParam();
  Match run;
  run.delay_ms = c.delay_ms;
  run.jitter_ms = c.jitter_ms;
  run.loss = c.loss;
  run.dup = c.dup;
  run.input_delay = c.input_delay;
  auto [host, guest] = play(run);

  const auto& history = host->game.history();
  ASSERT_EQ(history.size(), run.ticks);
  EXPECT_EQ(history, guest->game.history());
  for (std::uint32_t t = 0; t < run.ticks; ++t) {
    ASSERT_EQ(history[t].tick, t);
    // Each side's own keys are the ones it took, `input_delay` ticks late.
    const FightInput host_keys =
        t < static_cast<std::uint32_t>(c.input_delay) ? 0 : scripted_input(11, 0, t - c.input_delay);
    ASSERT_EQ(history[t].inputs[kHostSide], host_keys) << "tick " << t;
  }
  const auto offline = offline_checksums(5, inputs_of(history));
  for (std::uint32_t t = 0; t < run.ticks; ++t) ASSERT_EQ(history[t].checksum, offline[t]) << "tick " << t;

  for (Side* side : std::array<Side*, 2>{host.get(), guest.get()}) {
    EXPECT_FALSE(side->game.rerun_out_of_order());
    EXPECT_FALSE(side->session.out_of_step());
    ASSERT_EQ(side->game.shown().size(), run.ticks);
    for (int shown : side->game.shown()) ASSERT_EQ(shown, 1);  // every tick shown once, never again
  }
  // A link slower than the input delay must have made the sides predict wrongly and correct, or the run
  // proved nothing.
  if (c.delay_ms > c.input_delay * 50) {
    EXPECT_GT(host->game.reruns() + guest->game.reruns(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, BadLinks,
                         testing::Values(LinkCase{0, 0, 0, 0, 0}, LinkCase{0, 0, 0, 0, 3}, LinkCase{60, 20, 0, 0, 0},
                                         LinkCase{60, 20, 5, 5, 2}, LinkCase{150, 40, 5, 0, 1},
                                         LinkCase{150, 40, 15, 10, 0}, LinkCase{150, 40, 15, 10, 3},
                                         LinkCase{0, 30, 15, 20, 2}));

TEST(RollbackSession, PredictsAtMostEightTicksThenWaits) {
  ToyGame game(1);
  RollbackSession session(game, kHostSide, 0);
  int ran = 0;
  for (int i = 0; i < 20; ++i) ran += session.step(kMoveRight) ? 1 : 0;
  EXPECT_EQ(ran, static_cast<int>(RollbackSession::kMaxPrediction));
  EXPECT_EQ(session.confirmed_ticks(), 0u);
  EXPECT_EQ(game.history().size(), 0u);
}

TEST(RollbackSession, ACorrectionReRunsFromTheFirstWrongTickWithoutShowingItAgain) {
  ToyGame game(1);
  RollbackSession session(game, kHostSide, 0);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(session.step(kMoveRight));
  // The guest's real keys: none for ticks 0-1 (as predicted), then attacking from tick 2.
  Inputs real;
  real.first_tick = 0;
  real.count = 6;
  real.received = 6;
  real.frame = 6;
  real.inputs = {0, 0, kAttack, kAttack, kAttack, kAttack};
  session.receive(real);
  EXPECT_EQ(game.reruns(), 4u);  // ticks 2..5
  EXPECT_EQ(session.confirmed_ticks(), 6u);
  std::vector<TickInputs> inputs;
  for (std::uint32_t t = 0; t < 6; ++t) inputs.push_back({kMoveRight, real.inputs[t]});
  const auto offline = offline_checksums(1, inputs);
  ASSERT_EQ(game.history().size(), 6u);
  for (std::uint32_t t = 0; t < 6; ++t) EXPECT_EQ(game.history()[t].checksum, offline[t]);
  for (int shown : game.shown()) EXPECT_EQ(shown, 1);
}

// Packets that lie are dropped whole: nothing confirmed, nothing re-run, the ring untouched.
TEST(RollbackSession, IgnoresPacketsThatContradictOrOverreach) {
  struct Case {
    const char* what;
    Inputs packet;
  };
  auto packet = [](std::uint32_t first, std::uint8_t count, std::uint32_t received, FightInput keys,
                   std::uint8_t fight = 0) {
    Inputs p;
    p.fight = fight;
    p.first_tick = first;
    p.count = count;
    p.received = received;
    p.inputs.fill(keys);
    return p;
  };
  const std::vector<Case> cases = {
      {"changes ticks 0-3 already received while bringing 4-5", packet(0, 6, 0, kJump)},
      {"acknowledges ticks never sent", packet(4, 2, 99, 0)},
      {"leaves a gap after tick 3", packet(6, 2, 0, 0)},
      {"belongs to another fight", packet(4, 2, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    ToyGame game(1);
    RollbackSession session(game, kHostSide, 0);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(session.step(0));
    session.receive(packet(0, 4, 0, 0));
    ASSERT_EQ(session.confirmed_ticks(), 4u);
    session.receive(c.packet);
    EXPECT_EQ(session.confirmed_ticks(), 4u) << c.what;
    EXPECT_EQ(game.reruns(), 0u) << c.what;
    EXPECT_EQ(session.outgoing_inputs()->first_tick, 0u) << c.what;  // no false acknowledgement taken
  }
}

TEST(RollbackSession, APlantedDesyncIsFoundAtItsTickOnBothSides) {
  Match run;
  run.delay_ms = 60;
  run.jitter_ms = 20;
  run.loss = 5;
  run.ticks = 120;
  run.guest_fault = 40;
  auto [host, guest] = play(run);
  ASSERT_TRUE(host->session.out_of_step());
  ASSERT_TRUE(guest->session.out_of_step());
  EXPECT_EQ(*host->session.out_of_step(), 40u);
  EXPECT_EQ(*guest->session.out_of_step(), 40u);
}

TEST(RollbackSession, NoDesyncIsReportedWithoutOne) {
  Match run;
  run.delay_ms = 60;
  run.jitter_ms = 20;
  run.loss = 5;
  run.ticks = 120;
  auto [host, guest] = play(run);
  EXPECT_FALSE(host->session.out_of_step());
  EXPECT_FALSE(guest->session.out_of_step());
  EXPECT_EQ(host->session.confirmed_ticks(), 120u);
}

// The host starts ten ticks early: it lengthens its ticks until both run within a tick of each other,
// and after that it is not kept waiting.
TEST(RollbackSession, TheSideAheadSlowsUntilBothAreWithinATick) {
  Match run;
  run.delay_ms = 30;
  run.ticks = 400;
  run.guest_start_ms = 500;
  auto [host, guest] = play(run);
  // Measured over a fresh run stopped half-way, where both clocks still tick.
  const LinkConditions link{30, 0, 0, 0};
  Side h(kHostSide, 2, 5, std::nullopt, link, 1), g(kGuestSide, 2, 5, std::nullopt, link, 2);
  g.next_tick = 500;
  std::uint64_t late_stalls = 0;
  for (std::int64_t now = 0; now < 10'000; ++now) {
    if (now == 6'000) late_stalls = h.stalls;
    tick_side(h, now, 100'000, 50);
    if (now >= 500) tick_side(g, now, 100'000, 50);
    deliver(h, g, now);
    deliver(g, h, now);
  }
  const int gap = static_cast<int>(h.session.frame()) - static_cast<int>(g.session.frame());
  EXPECT_LE(std::abs(gap), 1) << "host " << h.session.frame() << " guest " << g.session.frame();
  EXPECT_EQ(h.stalls - late_stalls, 0u);
  EXPECT_EQ(host->game.history(), guest->game.history());
}

}  // namespace
}  // namespace brakmor::online::test
