// brakmor-soak TICKS SEED: the real game, offscreen, under random play for TICKS ticks, checking the game's
// rules about its fields after every tick, re-running the last few ticks from a snapshot after every tick
// (a mismatch stops it with status 4), and that resident memory stays flat. Run it beside sprites/.
#include <bitset>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "common/output.h"
#include "igra/game.h"
#include "igra/sync_test.h"
#include "platform/offscreen_frontend.h"
#include "platform/picture_memory.h"
#include "platform/sdl_session.h"
#include "soak/input_driver.h"
#include "soak/invariants.h"
#include "soak/resident_memory.h"

namespace {

using namespace brakmor;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in quarantine, so resident memory says nothing about leaks there;
// LeakSanitizer checks them instead.
constexpr bool kMemoryIsMeaningful = false;
#else
constexpr bool kMemoryIsMeaningful = true;
#endif
constexpr long kMemoryBaselineTick = 10'000;
constexpr long kAllowedGrowthKilobytes = 2048;
// Long enough that every pairing against both kinds of opponent must have come up.
constexpr long kCoverageTicks = 100'000;

// One game from its start until it is closed, with everything it is given.
struct Session {
  // Each game re-runs a different depth after every tick, 1 to 7.
  Session(const Galleries& galleries, unsigned seed)
      : random(seed), game(galleries, {frontend, random, output}), sync(game, 1 + static_cast<int>(seed % 7)) {}
  OffscreenFrontend frontend;
  SeededRandom random;
  DiscardedOutput output;
  Game game;
  SyncTest sync;
  soak::Invariants invariants;
};

// Which of the nine pairings have been fought against the computer and against a second player.
struct Coverage {
  std::bitset<soak::kPairings> seen;
  long fights = 0;
  void started(const Game& game) {
    ++fights;
    seen.set((game.state().is_II() ? soak::kPairings / 2 : 0) + game.state().selection.chousen_character_first * 3 +
             game.state().selection.chousen_character_second);
  }
};

int play(long ticks, unsigned seed) {
  SdlSession sdl;
  const Galleries galleries = load_galleries("sprites");
  soak::InputDriver driver(seed);
  Coverage coverage;
  long games = 1;
  auto session = std::make_unique<Session>(galleries, seed);
  auto new_game = [&] {
    session.reset();  // the old game goes before the new one opens its window
    session = std::make_unique<Session>(galleries, seed + static_cast<unsigned>(games++));
  };
  long baseline_kb = 0;
  const auto began = std::chrono::steady_clock::now();

  for (long tick = 1; tick <= ticks; ++tick) {
    Game& game = session->game;
    const int screen_before = game.state().current;
    session->frontend.feed(driver.next(game));
    game.tick();
    if (game.state().current == kFightScreen && screen_before != kFightScreen) coverage.started(game);
    if (const std::string broken = session->invariants.check(game); !broken.empty()) {
      std::cerr << "brakmor-soak: tick " << tick << " seed " << seed << ": " << broken << "\n  " << soak::describe(game)
                << '\n';
      return 1;
    }
    if (const auto mismatch = session->sync.after_tick()) {
      std::cerr << "brakmor-soak: tick " << tick << " seed " << seed << ": "
                << describe(*mismatch, session->sync.depth()) << '\n';
      return 4;
    }
    // Resident memory is compared with no game open, so that neither the window size nor the screen of
    // the moment counts: only what earlier games left behind.
    if (tick == kMemoryBaselineTick) {
      session.reset();
      baseline_kb = soak::resident_kilobytes();
    }
    if (!session || !game.state().running) new_game();
  }
  session.reset();
  const long final_kb = soak::resident_kilobytes();

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "brakmor-soak: " << ticks << " ticks, seed " << seed << ", " << games << " games, " << coverage.fights
            << " fights, " << coverage.seen.count() << "/" << soak::kPairings << " pairings, " << seconds
            << " s; resident memory with no game open: " << baseline_kb << " kB after " << kMemoryBaselineTick
            << " ticks, " << final_kb << " kB at the end\n";
  int status = 0;
  if (kMemoryIsMeaningful && ticks > kMemoryBaselineTick && final_kb - baseline_kb > kAllowedGrowthKilobytes) {
    std::cerr << "brakmor-soak: seed " << seed << ": resident memory grew by " << final_kb - baseline_kb << " kB\n";
    status = 1;
  }
  if (ticks >= kCoverageTicks && !coverage.seen.all()) {
    std::cerr << "brakmor-soak: seed " << seed << ": only " << coverage.seen.count() << " of " << soak::kPairings
              << " pairings fought\n";
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  long ticks = 0;
  unsigned long seed = 0;
  brakmor::prepare_heap_for_pictures();  // as the game does
  try {
    if (argc != 3) throw std::invalid_argument("two arguments");
    ticks = std::stol(argv[1]);
    seed = std::stoul(argv[2]);
    if (ticks < 1) throw std::invalid_argument("ticks");
  } catch (const std::exception&) {
    std::cerr << "usage: brakmor-soak TICKS SEED  (run beside sprites/)\n";
    return 2;
  }
  try {
    return play(ticks, static_cast<unsigned>(seed));
  } catch (const std::exception& e) {
    std::cerr << "brakmor-soak: " << e.what() << '\n';
    return 1;
  }
}
