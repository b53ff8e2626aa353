// One side of an online toy fight over ENet, for the loopback tests: hosts or joins, plays a fixed number
// of ticks with scripted keys, writes each confirmed tick as "TICK HOSTKEYS GUESTKEYS CHECKSUM", and exits
// 0 when the fight is over on both sides or 3 with one line on standard error when the session fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "online/online_match.h"
#include "toy_game.h"

namespace {

using namespace brakmor::online;

// A steady clock is not moved by setting the system time; only differences between two readings
// mean anything.
std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Args {
  MatchSettings match;
  std::uint32_t ticks = 200;
  std::uint32_t input_seed = 11;
  std::string history_file;
  // Passed to ToyGame as it stands; without --fault it stays empty, so an ordinary run plants
  // nothing.
  std::optional<std::uint32_t> fault;
  int give_up_ms = 60'000;
};

// Reads the words from left to right over the defaults set here, so the last of two equal options
// wins. Usage errors exit with 2, which keeps them apart from the 3 that fail() returns.
Args parse(int argc, char** argv) {
  Args a;
  a.match.version = "1.0";
  a.match.address = "127.0.0.1";
  a.match.offer.seed = 5;
  a.match.offer.width = 1200;
  a.match.offer.height = 800;
  a.match.offer.input_delay = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // Moves i on to the option's value, so it must run exactly once for an option that takes one.
    // For --ticks 120 at i = 1 it returns argv[2], and the loop goes on at i = 3.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "online_peer: " << word << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    const auto number = [&]() { return static_cast<std::uint32_t>(std::stoul(value())); };
    if (word == "--host")
      a.match.hosting = true, a.match.port = static_cast<std::uint16_t>(number());
    else if (word == "--join")
      a.match.port = static_cast<std::uint16_t>(number());
    else if (word == "--version")
      a.match.version = value();
    else if (word == "--ticks")
      a.ticks = number();
    else if (word == "--tick-ms")
      a.match.tick_ms = static_cast<int>(number());
    else if (word == "--input-delay")
      a.match.offer.input_delay = static_cast<std::uint8_t>(number());
    else if (word == "--seed")
      a.match.offer.seed = number();
    else if (word == "--net-delay")
      a.match.link.delay_ms = static_cast<int>(number());
    else if (word == "--net-jitter")
      a.match.link.jitter_ms = static_cast<int>(number());
    else if (word == "--net-loss")
      a.match.link.loss_percent = static_cast<int>(number());
    else if (word == "--net-dup")
      a.match.link.duplicate_percent = static_cast<int>(number());
    else if (word == "--link-seed")
      a.match.link_seed = number();
    else if (word == "--input-seed")
      a.input_seed = number();
    else if (word == "--history")
      a.history_file = value();
    else if (word == "--fault")
      a.fault = number();
    else if (word == "--give-up-ms")
      a.give_up_ms = static_cast<int>(number());
    else {
      std::cerr << "online_peer: unknown option " << word << "\n";
      std::exit(2);
    }
  }
  return a;
}

int fail(const std::string& line) {
  std::cerr << line << "\n";
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = parse(argc, argv);
  // An optional lets the match be built inside the try and still live on after it.
  std::optional<OnlineMatch> match;
  try {
    match.emplace(args.match, now_ms());
  } catch (const TransportError& e) {
    return fail(e.what());
  }
  // The port is asked of the match, because with --host 0 the system picks one. Without the flush,
  // output going to a file would stay in the buffer while a reader waits for this line.
  if (args.match.hosting) std::printf("listening %u\n", unsigned(match->port())), std::fflush(stdout);

  std::optional<brakmor::online::test::ToyGame> game;
  const std::int64_t started = now_ms();
  std::optional<std::int64_t> done_at;
  bool said_waiting = false;
  while (true) {
    const std::int64_t now = now_ms();
    if (now - started > args.give_up_ms) return fail("online_peer: gave up");
    // The first two tests guard against a missing session before the fight. With 200 ticks, frames
    // 0 to 199 are played; at frame 200 this turns false, but update still runs on each pass.
    const bool ticks_left = game && match->session() && match->session()->frame() < args.ticks;
    const int side = match->side();
    match->update(
        now, [&](std::uint32_t tick) { return brakmor::online::test::scripted_input(args.input_seed, side, tick); },
        ticks_left);

    // The game starts from the agreed seed, not this process's own option, since both sides need
    // the same starting state to reach equal checksums.
    if (match->state() == OnlineMatch::State::Ready) {
      game.emplace(match->agreement().seed, args.fault);
      match->begin(*game, now);
      std::printf("fighting\n"), std::fflush(stdout);
    }
    if (match->waiting() && !said_waiting) {
      std::printf("waiting for the other player\n"), std::fflush(stdout);
      said_waiting = true;
    }
    const auto* session = match->session();
    // Done when this side confirmed every tick and the other holds all this side's keys; stays a little
    // so the other side hears the last acknowledgements too.
    if (session && session->confirmed_ticks() >= args.ticks && !done_at) done_at = now;
    // done_at is set once, so the stay is bounded: finished at 5000 ms, the loop ends on the first
    // pass later than 7000 ms, or sooner if the match ends.
    if (done_at && (now - *done_at > 2000 || match->state() == OnlineMatch::State::Ended)) break;
    if (match->state() == OnlineMatch::State::Ended) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Written before the outcome is judged, so a failed or shortened fight still leaves its
  // confirmed ticks to look at.
  if (game && !args.history_file.empty()) {
    std::ofstream out(args.history_file);
    for (const auto& c : game->history())
      out << c.tick << ' ' << int(c.inputs[0]) << ' ' << int(c.inputs[1]) << ' ' << c.checksum << '\n';
  }
  const auto& end = match->end();
  // The other side leaving is no failure by itself, as it may have finished first. The next check
  // decides: a leave with 150 of 200 ticks in the history still returns 3, with the end's message.
  if (end && end->reason != MatchEnd::Reason::PeerLeft) {
    match->drain(300);
    return fail(end->message);
  }
  if (!game || game->history().size() < args.ticks)
    return fail(end ? end->message : "online_peer: the fight did not finish");
  match->leave();
  match->drain(200);
  std::printf("stalled %llu reruns %llu refused %llu\n", static_cast<unsigned long long>(match->stalled_ticks()),
              static_cast<unsigned long long>(game->reruns()),
              static_cast<unsigned long long>(match->packets_refused()));
  return 0;
}
