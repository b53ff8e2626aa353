// The real game as a rollback fight, in one process: the keys both machines exchange, the checksum they
// compare, and a fight whose other player's keys arrive late, corrected by re-running.
#include "online_game/game_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/output.h"
#include "common/seat_keys.h"
#include "igra/game.h"
#include "platform/sdl_session.h"
#include "support/game_fixture.h"
#include "support/recording_frontend.h"

namespace brakmor::online {
namespace {

std::size_t at(Key k) { return static_cast<std::size_t>(k); }

struct KeyRow {
  FightInput bit;
  Key first, second;
};

TEST(FightKeys, EachBitIsOneKeyOfItsPlayerAndNothingElse) {
  const KeyRow rows[] = {{kMoveLeft, Key::F, Key::Left},
                         {kMoveRight, Key::H, Key::Right},
                         {kJump, Key::T, Key::Up},
                         {kAttack, Key::X, Key::K}};
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(int(row.bit));
    for (int side : {kHostSide, kGuestSide}) {
      TickInputs inputs{};
      inputs[side] = row.bit;
      const Input shared = held_seat_keys(inputs);
      for (std::size_t k = 0; k < kKeyCount; ++k)
        EXPECT_EQ(shared.keys[k], k == at(side == kHostSide ? row.first : row.second)) << "key " << k;
      EXPECT_EQ(shared.key_pressed, (std::array<bool, kKeyCount>{}));
    }
    Input held;
    held.keys[at(row.first)] = true;
    EXPECT_EQ(seat_input(held, kHostSide), row.bit);
    Input tapped;  // pressed and let go within the tick
    tapped.key_pressed[at(row.first)] = true;
    EXPECT_EQ(seat_input(tapped, kHostSide), row.bit);
  }
}

TEST(FightKeys, KeysOutsideTheFightNeverLeaveTheMachine) {
  Input input;
  for (Key k : {Key::K, Key::Space, Key::Left, Key::Right, Key::Up, Key::M}) input.keys[at(k)] = true;
  input.key_pressed[at(Key::M)] = true;
  input.button_held = input.button_pressed = input.close_requested = true;
  input.pointer_x = 600, input.pointer_y = 720;
  EXPECT_EQ(seat_input(input, kHostSide), 0);
  const Input shared = held_seat_keys({kFightInputMask, 0});
  EXPECT_FALSE(shared.left_button());
  EXPECT_FALSE(shared.close_requested);
  EXPECT_FALSE(shared.down(Key::M));
  EXPECT_FALSE(shared.down(Key::Space));
}

// Both players' keys for tick t: close in, then strike until Glaid falls; the second player changes keys
// every tick or two, so predictions of them go wrong again and again.
TickInputs scripted(std::uint32_t t) {
  if (t < 15) return {kMoveRight, kMoveLeft};
  static constexpr FightInput kGuestRound[] = {kAttack, kAttack, kAttack | kJump, 0, 0};
  return {kAttack, kGuestRound[(t - 15) % 5]};
}

class RealFight : public test::SpritesSuite {
 protected:
  struct Side {
    test::RecordingFrontend frontend;
    SeededRandom random{7};
    DiscardedOutput output;
    std::unique_ptr<Game> game;
    explicit Side(const Galleries& galleries) {
      game = std::make_unique<Game>(galleries, GameServices{frontend, random, output});
      game->set_opponent(Opponent::SecondPlayer);
      game->choose_fighters(kRosterRak, kRosterGlaid);
      game->start_fight();
    }
  };

  struct Written {
    Input input;
    std::vector<std::string> lines;
    std::string state;
    bool operator==(const Written&) const = default;
  };
};

bool same_input(const Input& a, const Input& b) {
  return a.keys == b.keys && a.key_pressed == b.key_pressed && a.button_held == b.button_held &&
         a.button_pressed == b.button_pressed && a.pointer_x == b.pointer_x && a.pointer_y == b.pointer_y &&
         a.close_requested == b.close_requested;
}

// The host's side of a fight whose guest keys arrive in bursts, several ticks late: every confirmed tick
// writes what a straight run of the same keys wrote, each tick is shown (drawn, presented, heard) once,
// and the corrections drew nothing.
TEST_F(RealFight, LateKeysAreCorrectedAndEveryTickIsWrittenAsAStraightRunWroteIt) {
  constexpr std::uint32_t kTicks = 400;
  Side straight(*galleries_);
  std::vector<Written> expected;
  bool decided = false;
  for (std::uint32_t t = 0; t < kTicks; ++t) {
    straight.frontend.next = held_seat_keys(scripted(t));  // the same keys, from the keyboard
    straight.game->tick();
    expected.push_back(
        {straight.game->state().input, straight.game->tick_lines(), checksum_hex(straight.game->checksum())});
    decided = decided || straight.game->mycharacter()->health <= 0 || straight.game->hischaracter()->health <= 0;
  }
  ASSERT_TRUE(decided) << "the scripted keys must decide the fight, so its end is corrected too";

  Side online(*galleries_);
  std::vector<Written> written;
  std::vector<int> shown(kTicks, 0);
  GameLink::Hooks hooks;
  hooks.show = [&](const TickInputs& seats) { online.game->tick(seats); };
  hooks.shown = [&](std::uint32_t tick) { ++shown.at(tick); };
  hooks.note = [&](std::uint32_t, const std::vector<std::string>&) { return checksum_hex(online.game->checksum()); };
  hooks.confirmed = [&](std::uint32_t tick, const TickRecord& record) {
    ASSERT_EQ(tick, written.size());
    written.push_back({record.input, record.lines, record.note});
  };
  GameLink link(*online.game, hooks);
  RollbackSession session(link, kHostSide, 0);

  std::uint32_t sent = 0;  // guest ticks delivered so far
  for (std::uint32_t t = 0; t < kTicks; ++t) {
    ASSERT_TRUE(session.step(scripted(t)[kHostSide])) << "tick " << t;
    // The guest's keys come six at a time, up to five ticks behind.
    if (t % 6 == 5 || t + 1 == kTicks) {
      Inputs packet;
      packet.first_tick = sent;
      const std::uint32_t until = std::min(t + 1, kTicks);
      packet.count = static_cast<std::uint8_t>(until - sent);
      for (std::uint32_t i = 0; i < packet.count; ++i) packet.inputs[i] = scripted(sent + i)[kGuestSide];
      packet.frame = until;
      packet.received = until;  // the guest holds every host key sent so far
      session.receive(packet);
      sent = until;
    }
  }
  EXPECT_GT(session.reruns(), 100u) << "the late keys must have been mispredicted and corrected";
  ASSERT_EQ(written.size(), kTicks);
  for (std::uint32_t t = 0; t < kTicks; ++t) {
    SCOPED_TRACE("tick " + std::to_string(t));
    EXPECT_TRUE(same_input(written[t].input, expected[t].input));
    EXPECT_EQ(written[t].lines, expected[t].lines);
    EXPECT_EQ(written[t].state, expected[t].state);
    EXPECT_EQ(shown[t], 1);
  }
  EXPECT_EQ(online.frontend.presented, int(kTicks)) << "a re-run tick presented a frame";
}

// What one machine keeps for itself (the volumes, the mute) may differ between two honest machines and
// must not count; the fight's own state must.
TEST_F(RealFight, TheSharedChecksumLeavesOutOnlyWhatIsLocal) {
  Side side(*galleries_);
  side.frontend.next = held_seat_keys({kMoveRight, kMoveLeft});
  side.game->tick();
  const Snapshot base = side.game->snapshot();
  struct Row {
    const char* what;
    void (*change)(Snapshot&);
    bool counts;
  };
  const Row rows[] = {
      {"muted", [](Snapshot& s) { s.game.audio.muted = !s.game.audio.muted; }, false},
      {"master volume", [](Snapshot& s) { s.game.audio.master = 13; }, false},
      {"music volume", [](Snapshot& s) { s.game.audio.music = 0; }, false},
      {"mute key held", [](Snapshot& s) { s.game.mute_key_held = !s.game.mute_key_held; }, false},
      {"player one's health", [](Snapshot& s) { s.fight->one.rules.health -= 10; }, true},
      {"second player's x", [](Snapshot& s) { s.fight->two.rules.x += 1; }, true},
      {"the dice", [](Snapshot& s) { s.random.state += 1; }, true},
  };
  for (const Row& row : rows) {
    Snapshot changed = base;
    row.change(changed);
    EXPECT_EQ(GameLink::shared_checksum(changed) != GameLink::shared_checksum(base), row.counts) << row.what;
  }
}

}  // namespace
}  // namespace brakmor::online
