#include "igra/sync_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/output.h"
#include "igra/game.h"
#include "platform/sdl_session.h"
#include "support/game_fixture.h"
#include "support/recording_frontend.h"

namespace brakmor {
namespace {

// Plays sessions the way a pair of players would, through the real input path only, so every tick can
// be re-run from its input alone: both sides close in and strike, with jumps and stray keys now and
// then, key taps and the mute key among them, pauses by keys, by focus and by pads; Space once the fight is decided;
// then Begin the fight and START again for the same pairing.
class Player {
 public:
  explicit Player(std::uint64_t seed) : dice_(seed, 7) {}

  Input next(const Game& game) {
    const GameState& s = game.state();
    Input in;
    const long at = tick_++;
    if (s.current == kMainMenu) {
      in.pointer_x = 200, in.pointer_y = 300;
      in.button_held = at % 2 == 0;
      return in;
    }
    if (s.current == kCharacterSelection) {
      in.pointer_x = s.width / 2, in.pointer_y = s.height - 75;
      in.button_held = at % 2 == 0;
      return in;
    }
    const Fighter& one = *game.mycharacter();
    const Fighter& two = *game.hischaracter();
    if (one.health <= 0 || two.health <= 0) {
      in.keys[static_cast<std::size_t>(Key::Space)] = dice_.below(8) == 0;
      return in;
    }
    if (left_ == 0) {
      left_ = 2 + static_cast<int>(dice_.below(12));
      stray_ = {};
      for (std::size_t k = 0; k < kStrayKeys; ++k) stray_[k] = dice_.below(10) == 0;
      stray_[static_cast<std::size_t>(Key::Space)] = false;
    }
    --left_;
    in.keys = stray_;
    auto press = [&](Key k) { in.keys[static_cast<std::size_t>(k)] = true; };
    const int gap = two.x - one.x;
    if (std::abs(gap) > 150) {
      press(gap > 0 ? Key::H : Key::F);
      press(gap > 0 ? Key::Left : Key::Right);
    } else {
      press(Key::X);
      press(Key::K);
    }
    if (dice_.below(16) == 0) press(Key::T);
    if (dice_.below(16) == 0) press(Key::Up);
    // Now and then a key tapped within the tick, and the mute key pressed and let go.
    if (dice_.below(12) == 0) in.key_pressed[dice_.below(kStrayKeys)] = true;
    // Rarely the window loses the focus, or a pad comes out of its seat and goes back in: each pauses.
    if (dice_.below(300) == 0) in.focus_lost = true;
    if (dice_.below(400) == 0) in.seat_emptied[dice_.below(kSeatCount)] = true;
    if (dice_.below(40) == 0) in.seat_filled[dice_.below(kSeatCount)] = true;
    return in;
  }

 private:
  Pcg32 dice_;
  long tick_ = 0;
  int left_ = 0;
  std::array<bool, kKeyCount> stray_{};
  // The stray keys are those a fight or its pause reads: every key before the online link view's.
  static constexpr std::size_t kStrayKeys = static_cast<std::size_t>(Key::Connection);
};

class SyncTestRun : public test::SpritesSuite {
 protected:
  void start(int first, int second, Opponent opponent, const MatchOptions& match = {}) {
    game = std::make_unique<Game>(*galleries_, GameServices{frontend, random, output});
    game->set_opponent(opponent);
    game->set_match_options(match);
    game->choose_fighters(first, second);
    game->start_fight();
  }
  // Plays `ticks` ticks under a synctest of `depth`; the first mismatch, if any.
  std::optional<SyncTest::Mismatch> play(long ticks, int depth,
                                         std::function<void(Snapshot&, const Game&)> tamper = nullptr) {
    SyncTest sync(*game, depth);
    sync.tamper = std::move(tamper);
    Player player(static_cast<std::uint64_t>(depth) * 1000 + 17);
    for (long t = 0; t < ticks; ++t) {
      frontend.next = player.next(*game);
      frontend.canvas.draws.clear();
      frontend.canvas.fills.clear();
      game->tick();
      if (game->state().current == kMainMenu) reached_menu = true;
      if (game->state().match.round > 1) next_round = true;
      if (auto m = sync.after_tick()) return m;
    }
    return std::nullopt;
  }

  bool reached_menu = false;  // a fight was decided and left with Space
  bool next_round = false;    // a match went past its first round
  test::RecordingFrontend frontend;
  SeededRandom random{11};
  DiscardedOutput output;
  std::unique_ptr<Game> game;
};

struct Pairing {
  int first, second;
  Opponent opponent;
};

class EveryPairing : public SyncTestRun, public ::testing::WithParamInterface<Pairing> {};

// Every pairing against the computer and a second player, re-running 1, 2 and 7 ticks after every tick
// over several fights and the menus between them.
TEST_P(EveryPairing, RerunsGiveTheSameChecksums) {
  const Pairing p = GetParam();
  for (int depth : {1, 2, 7}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    start(p.first, p.second, p.opponent);
    reached_menu = false;
    const auto mismatch = play(2500, depth);
    ASSERT_FALSE(mismatch) << describe(*mismatch, depth);
    EXPECT_TRUE(reached_menu) << "no fight was decided: the run never re-ran a menu or a new START";
  }
}

std::vector<Pairing> every_pairing() {
  std::vector<Pairing> all;
  for (Opponent o : {Opponent::Computer, Opponent::SecondPlayer})
    for (int first = 0; first < kRosterSize; ++first)
      for (int second = 0; second < kRosterSize; ++second) all.push_back({first, second, o});
  return all;
}

std::string pairing_name(const ::testing::TestParamInfo<Pairing>& info) {
  constexpr const char* kNames[] = {"Rumble", "Rak", "Glaid"};
  return std::string(kNames[info.param.first]) + "_" + kNames[info.param.second] +
         (info.param.opponent == Opponent::Computer ? "_vsComputer" : "_TwoPlayers");
}

INSTANTIATE_TEST_SUITE_P(Pairings, EveryPairing, ::testing::ValuesIn(every_pairing()), pairing_name);

struct LeftOut {
  const char* field;
  std::function<void(Snapshot&, const Game&)> tamper;
};

class LeavingAFieldOut : public SyncTestRun, public ::testing::WithParamInterface<LeftOut> {};

// A snapshot that misses one field restores a state that plays forward differently: the synctest must
// stop and name that field.
TEST_P(LeavingAFieldOut, StopsAndNamesTheField) {
  const LeftOut& left = GetParam();
  start(kRosterRak, kRosterGlaid, Opponent::Computer);
  const auto mismatch = play(2500, 2, left.tamper);
  ASSERT_TRUE(mismatch) << "the synctest never stopped";
  EXPECT_EQ(mismatch->field.rfind(std::string(left.field) + ":", 0), 0u) << mismatch->field;
  EXPECT_NE(mismatch->expected, mismatch->rerun);
  EXPECT_GT(mismatch->tick, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LeavingAFieldOut,
    ::testing::Values(
        LeftOut{"p1.x", [](Snapshot& s, const Game& g) { s.fight->one.rules.x = g.mycharacter()->x; }},
        LeftOut{"random.state", [](Snapshot& s, const Game& g) { s.random = g.snapshot().random; }},
        LeftOut{"frame_menu_1",
                [](Snapshot& s, const Game& g) { s.game.selection.frame_menu_1 = g.state().selection.frame_menu_1; }},
        // The pause's state is rule state too: a restore that kept the present pause differs.
        LeftOut{"paused", [](Snapshot& s, const Game& g) { s.game.pause.paused = g.state().pause.paused; }}),
    [](const auto& info) {
      std::string name = info.param.field;
      for (char& c : name)
        if (c == '.') c = '_';
      return name;
    });

// Matches of several rounds with a clock: the pause between rounds, the fighters put back and the clock
// re-run alike, against the computer at each strength and between two players.
TEST_F(SyncTestRun, MatchesWithRoundsAndAClockRerunAlike) {
  struct Case {
    Opponent opponent;
    MatchOptions match;
  };
  const Case cases[] = {
      {Opponent::Computer, {3, 60, ComputerStrength::Hard}},
      {Opponent::Computer, {5, 60, ComputerStrength::Easy}},
      {Opponent::SecondPlayer, {3, 60, ComputerStrength::Normal}},
  };
  for (const Case& c : cases) {
    for (int depth : {1, 7}) {
      SCOPED_TRACE(std::to_string(c.match.rounds) + " rounds, depth " + std::to_string(depth));
      start(kRosterRumble, kRosterGlaid, c.opponent, c.match);
      reached_menu = next_round = false;
      const auto mismatch = play(10000, depth);
      ASSERT_FALSE(mismatch) << describe(*mismatch, depth);
      EXPECT_TRUE(next_round) << "no match went past its first round";
      EXPECT_TRUE(reached_menu) << "no match was decided";
    }
  }
}

// A restore that kept the present clock plays a match forward differently: the match is rule state.
TEST_F(SyncTestRun, AMatchLeftOutOfTheSnapshotIsCaught) {
  start(kRosterRak, kRosterGlaid, Opponent::Computer, {3, 60, ComputerStrength::Normal});
  const auto mismatch = play(2500, 2, [](Snapshot& s, const Game& g) { s.game.match.clock = g.state().match.clock; });
  ASSERT_TRUE(mismatch) << "the synctest never stopped";
  EXPECT_EQ(mismatch->field.rfind("match.clock:", 0), 0u) << mismatch->field;
}

TEST_F(SyncTestRun, TheCheckLeavesTheRunAsItWas) {
  start(kRosterGlaid, kRosterRumble, Opponent::Computer);
  Player player(5);
  std::vector<std::uint64_t> plain;
  for (int t = 0; t < 600; ++t) {
    frontend.next = player.next(*game);
    game->tick();
    plain.push_back(game->checksum());
  }
  start(kRosterGlaid, kRosterRumble, Opponent::Computer);
  random = SeededRandom(11);
  SyncTest sync(*game, 7);
  Player again(5);
  for (int t = 0; t < 600; ++t) {
    frontend.next = again.next(*game);
    game->tick();
    ASSERT_FALSE(sync.after_tick());
    ASSERT_EQ(game->checksum(), plain[static_cast<std::size_t>(t)]) << "tick " << t + 1;
  }
}

// Back on the selection after a fight its fighters still stand while the options change; a snapshot
// taken there carries them with the new options, and its restore must not hand them the new strength.
TEST_F(SyncTestRun, ARestoreKeepsTheStrengthItsFightersDecidedAt) {
  for (const ComputerStrength fought : {ComputerStrength::Easy, ComputerStrength::Normal, ComputerStrength::Hard}) {
    start(kRosterRumble, kRosterGlaid, Opponent::Computer, {1, 0, fought});
    Snapshot later = game->snapshot();
    later.game.match.options.computer =
        fought == ComputerStrength::Hard ? ComputerStrength::Easy : ComputerStrength::Hard;
    game->restore(later);
    EXPECT_EQ(game->hischaracter()->strength, fought);
  }
}

}  // namespace
}  // namespace brakmor
