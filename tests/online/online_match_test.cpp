// Two online matches in one process over 127.0.0.1, driven by one loop: a whole fight over a bad link,
// then a rematch, both confirmed alike on both sides and equal to offline runs.
#include "online/online_match.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "toy_game.h"

namespace brakmor::online::test {
namespace {

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

MatchSettings settings(bool hosting, std::uint16_t port, std::uint32_t link_seed) {
  MatchSettings s;
  s.hosting = hosting;
  s.address = "127.0.0.1";
  s.port = port;
  s.version = "1.0";
  s.offer.seed = 9;
  s.offer.width = 1200;
  s.offer.height = 800;
  s.offer.kinds = {2, 0};
  s.offer.input_delay = 1;
  s.link = {60, 20, 10, 5};
  s.link_seed = link_seed;
  s.tick_ms = 10;
  return s;
}

TEST(OnlineMatch, AFightAndARematchAreConfirmedAlikeOnBothSides) {
  constexpr std::uint32_t kTicks = 120;
  OnlineMatch host(settings(true, 0, 1), now_ms());
  OnlineMatch guest(settings(false, host.port(), 2), now_ms());
  std::array<OnlineMatch*, 2> sides{&host, &guest};
  std::array<std::vector<std::unique_ptr<ToyGame>>, 2> games;  // each side's fights, oldest first

  const auto give_up = now_ms() + 30'000;
  while (now_ms() < give_up) {
    bool all_done = true;
    for (int s = 0; s < 2; ++s) {
      OnlineMatch& m = *sides[s];
      const std::int64_t now = now_ms();
      const bool running = m.state() == OnlineMatch::State::Running;
      const bool ticks_left = running && m.session()->frame() < kTicks;
      // Fight n (counting from 0) plays keys of seed 20 + n.
      const std::uint32_t seed = 20 + static_cast<std::uint32_t>(std::max<std::size_t>(games[s].size(), 1) - 1);
      m.update(
          now, [&](std::uint32_t tick) { return scripted_input(seed, s, tick); }, ticks_left);
      if (m.state() == OnlineMatch::State::Ready && games[s].size() < 2) {
        games[s].push_back(std::make_unique<ToyGame>(m.agreement().seed));
        m.begin(*games[s].back(), now);
      }
      if (m.state() == OnlineMatch::State::Running && m.session()->confirmed_ticks() == kTicks && games[s].size() == 1)
        m.ask_rematch(now);
      all_done = all_done && games[s].size() == 2 && games[s][1]->history().size() == kTicks;
    }
    ASSERT_FALSE(host.end()) << host.end()->message;
    ASSERT_FALSE(guest.end()) << guest.end()->message;
    if (all_done) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(games[0].size(), 2u);
  ASSERT_EQ(games[1].size(), 2u);
  EXPECT_EQ(guest.agreement().kinds, (std::array<std::uint8_t, 2>{2, 0}));
  EXPECT_EQ(guest.agreement().seed, 9u);
  for (int fight = 0; fight < 2; ++fight) {
    const auto& history = games[0][fight]->history();
    ASSERT_EQ(history.size(), kTicks) << "fight " << fight;
    EXPECT_EQ(history, games[1][fight]->history()) << "fight " << fight;
    std::vector<TickInputs> inputs;
    for (std::uint32_t t = 0; t < kTicks; ++t) {
      const TickInputs expected =
          t == 0 ? TickInputs{0, 0}
                 : TickInputs{scripted_input(20 + fight, 0, t - 1), scripted_input(20 + fight, 1, t - 1)};
      ASSERT_EQ(history[t].inputs, expected) << "fight " << fight << " tick " << t;
      inputs.push_back(expected);
    }
    const auto offline = offline_checksums(9, inputs);
    for (std::uint32_t t = 0; t < kTicks; ++t) ASSERT_EQ(history[t].checksum, offline[t]);
  }
  EXPECT_GT(games[0][1]->reruns() + games[1][1]->reruns(), 0u);
}

// Each player picks in their own cell and sees the other's pick as it changes; once both pressed START,
// both sides agree on the pairing, and a pick after START changes nothing.
TEST(OnlineMatch, EachSideSeesTheOthersPickAndBothAgreeOnThePairing) {
  OnlineMatch host(settings(true, 0, 1), now_ms());
  OnlineMatch guest(settings(false, host.port(), 2), now_ms());
  const auto no_keys = [](std::uint32_t) { return FightInput{0}; };
  // Runs both sides until `done` holds, for at most `limit_ms`.
  const auto until = [&](const std::function<bool()>& done, std::int64_t limit_ms = 5000) {
    const auto give_up = now_ms() + limit_ms;
    while (!done() && now_ms() < give_up) {
      host.update(now_ms(), no_keys, false);
      guest.update(now_ms(), no_keys, false);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  ASSERT_TRUE(
      until([&] { return host.state() == OnlineMatch::State::Ready && guest.state() == OnlineMatch::State::Ready; }));
  // Before any choice, each cell holds the offer's fighter, not ready (the offer is Glaid against Rumble).
  ASSERT_TRUE(until([&] { return host.other_pick() && guest.other_pick(); }));
  EXPECT_EQ(host.other_pick()->kind, 0);
  EXPECT_EQ(guest.other_pick()->kind, 2);
  EXPECT_FALSE(host.other_pick()->ready || guest.other_pick()->ready);

  host.pick(1, false, now_ms());
  guest.pick(2, true, now_ms());
  ASSERT_TRUE(until([&] { return host.other_pick()->ready && guest.other_pick()->kind == 1; }));
  EXPECT_EQ(host.other_pick()->kind, 2);
  EXPECT_FALSE(guest.other_pick()->ready);
  EXPECT_FALSE(host.both_ready());

  host.pick(1, true, now_ms());
  ASSERT_TRUE(until([&] { return guest.both_ready(); }));
  EXPECT_TRUE(host.both_ready());
  EXPECT_EQ(host.picked_kinds(), (std::array<std::uint8_t, 2>{1, 2}));
  EXPECT_EQ(guest.picked_kinds(), (std::array<std::uint8_t, 2>{1, 2}));

  guest.pick(0, false, now_ms());  // too late: START was pressed
  // Time for such a word to arrive, were it sent; and a selection may take longer than the silence
  // that ends a session.
  until([] { return false; }, OnlineMatch::kLostAfterMs + 500);
  EXPECT_EQ(host.picked_kinds(), (std::array<std::uint8_t, 2>{1, 2}));
  EXPECT_EQ(guest.picked_kinds(), (std::array<std::uint8_t, 2>{1, 2}));
  ASSERT_FALSE(host.end());
  ASSERT_FALSE(guest.end());
}

}  // namespace
}  // namespace brakmor::online::test
