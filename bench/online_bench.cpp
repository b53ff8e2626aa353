/*
 * Plays one fight twice and compares the CPU cost. First two sides, each with its own game and
 * rollback session, advance on a shared simulated clock and exchange encoded packets through their
 * link simulators; then a single game plays the same keys directly. The comparison rests on the
 * same seed, fighters and key sequence throughout.
 */
#include "online_bench.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "common/seat_keys.h"
#include "common/tick.h"
#include "igra/game.h"
#include "online/link_simulator.h"
#include "online/protocol.h"
#include "online_game/game_link.h"
#include "platform/offscreen_frontend.h"
#include "stats.h"

namespace brakmor::bench {

namespace {

using namespace brakmor::online;

constexpr std::uint32_t kSeed = 3;

class Discarded final : public Output {
 public:
  void line(const std::string&) override {}
};

// Both players keep moving and striking, changing keys every few ticks as players do.
TickInputs keys_at(std::uint32_t t) {
  // The keys depend on t alone, so the straight run can work them out again. At t = 13 the host
  // plays entry 13 / 4 = 3, jump with attack, and the guest entry 13 / 3 = 4, move right.
  static constexpr FightInput kHost[] = {kMoveRight, kAttack, kAttack, kJump | kAttack, kMoveLeft, kAttack, 0};
  static constexpr FightInput kGuest[] = {kMoveLeft, kAttack, kJump, kAttack, kMoveRight, 0, kAttack, kAttack};
  return {kHost[(t / 4) % std::size(kHost)], kGuest[(t / 3) % std::size(kGuest)]};
}

struct Side {
  OffscreenFrontend frontend;
  SeededRandom random{kSeed};
  Discarded output;
  Game game;
  std::unique_ptr<GameLink> link;
  std::unique_ptr<RollbackSession> session;
  LinkSimulator out;
  double worst_ms = 0;
  double cpu_ms = 0;

  // The hook captures this and the session refers to the link, so a Side must stay at its address;
  // measure_online therefore holds each by pointer.
  Side(const Galleries& galleries, int side, int delay)
      : game(galleries, {frontend, random, output}),
        out(LinkConditions{150, 20, 5, 0}, static_cast<std::uint32_t>(side + 1)) {
    game.set_opponent(Opponent::SecondPlayer);
    game.choose_fighters(kRosterRak, kRosterGlaid);
    game.start_fight();
    GameLink::Hooks hooks;
    hooks.show = [this](const TickInputs& seats) { game.tick(seats); };
    hooks.confirmed = [](std::uint32_t, const TickRecord&) {};
    link = std::make_unique<GameLink>(game, hooks);
    session = std::make_unique<RollbackSession>(*link, side, delay);
  }
};

void deliver(Side& from, Side& to, std::int64_t now) {
  for (const Outgoing& o : from.out.due(now)) {
    const Decoded d = decode(o.wire.view());
    if (!d.packet) continue;
    if (const auto* inputs = std::get_if<online::Inputs>(&*d.packet)) {
      const double start = thread_cpu_ms();
      // Taking in the other side's inputs is charged to the receiver, because corrections belong
      // to the cost of playing online.
      to.session->receive(*inputs);
      const double spent = thread_cpu_ms() - start;
      to.cpu_ms += spent;
      to.worst_ms = std::max(to.worst_ms, spent);
    } else if (const auto* sums = std::get_if<online::Checksums>(&*d.packet)) {
      to.session->receive(*sums);
    }
  }
}

}  // namespace

OnlineResult measure_online(const Galleries& galleries, int input_delay, const Effort& effort) {
  const auto ticks = static_cast<std::uint32_t>(effort.online_ticks);
  OnlineResult r;
  r.input_delay = input_delay;
  r.ticks = effort.online_ticks;
  std::array<std::unique_ptr<Side>, 2> sides = {std::make_unique<Side>(galleries, kHostSide, input_delay),
                                                std::make_unique<Side>(galleries, kGuestSide, input_delay)};
  std::array<std::uint32_t, 2> next_key{};
  for (std::int64_t now = 0; std::min(sides[0]->session->frame(), sides[1]->session->frame()) < ticks;
       now += kTickMilliseconds) {
    for (int s = 0; s < 2; ++s) {
      Side& side = *sides[s];
      // The side that finishes first stops stepping and sending, but packets already on its link
      // are still delivered so the other can catch up.
      if (side.session->frame() >= ticks) continue;
      const double start = thread_cpu_ms();
      // A refused step leaves next_key alone, so the same keys are offered again 50 ms later and
      // none are skipped.
      if (side.session->step(keys_at(next_key[s])[s]))
        ++next_key[s];
      else
        ++r.stalls;
      const double spent = thread_cpu_ms() - start;
      side.cpu_ms += spent;
      side.worst_ms = std::max(side.worst_ms, spent);
      if (const auto inputs = side.session->outgoing_inputs()) side.out.send(encode(*inputs), false, now);
      while (const auto sums = side.session->take_checksums()) side.out.send(encode(*sums), true, now);
    }
    deliver(*sides[0], *sides[1], now);
    deliver(*sides[1], *sides[0], now);
  }
  // Full effort's 1200 ticks of 50 ms make 60 seconds of play.
  const double seconds = ticks * kTickMilliseconds / 1000.0;
  r.reruns_per_second = static_cast<double>(sides[0]->session->reruns() + sides[1]->session->reruns()) / 2 / seconds;
  r.worst_tick_ms = std::max(sides[0]->worst_ms, sides[1]->worst_ms);
  r.online_ms_per_tick = (sides[0]->cpu_ms + sides[1]->cpu_ms) / 2 / ticks;

  // The same fight on one machine: both players' keys as they were confirmed online.
  OffscreenFrontend frontend;
  SeededRandom random{kSeed};
  Discarded output;
  Game game(galleries, {frontend, random, output});
  game.set_opponent(Opponent::SecondPlayer);
  game.choose_fighters(kRosterRak, kRosterGlaid);
  game.start_fight();
  const double start = thread_cpu_ms();
  for (std::uint32_t t = 0; t < ticks; ++t) {
    TickInputs both{};
    // With a delay of 2, ticks 0 and 1 have no keys and tick 2 plays keys_at(0). The test also
    // keeps the unsigned subtraction from wrapping round.
    if (t >= static_cast<std::uint32_t>(input_delay)) both = {keys_at(t - input_delay)[0], keys_at(t - input_delay)[1]};
    frontend.feed(held_seat_keys(both));
    game.tick();
  }
  r.offline_ms_per_tick = (thread_cpu_ms() - start) / ticks;
  return r;
}

}  // namespace brakmor::bench
