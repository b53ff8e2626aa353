#include "training/training.h"

#include <gtest/gtest.h>

#include <vector>

#include "camera/camera.h"
#include "fight/fight.h"
#include "support/arena.h"
#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

// Player one's Rak against a dummy Rak 150 px to its right, facing it: within reach of each other's
// ground strike, as the match tests stand them.
class TrainingTest : public ::testing::Test {
 protected:
  TrainingTest()
      : me(arena.player(Rak, 600)),
        him(arena.build(Rak, 750, false, Control::SecondPlayer, me.get())),
        fight(*me, *him, Arena::kWidth, output),
        camera(*me, *him, Arena::kWidth) {}

  FightParts parts() { return {*me, *him, fight, camera}; }
  TrainingTickReport step(FightInput player, FightInput second = 0) {
    return step_training(training, parts(), player, second);
  }

  Arena arena;
  CollectedOutput output;
  std::unique_ptr<Fighter> me, him;
  Fight fight;
  Camera camera;
  TrainingState training;
};

// A varied stretch of input to record: walks both ways, a jump, attacks, and ticks of nothing.
std::vector<FightInput> varied_input() {
  std::vector<FightInput> in;
  const FightInput pattern[] = {kMoveLeft,
                                kMoveLeft,
                                0,
                                kMoveRight,
                                kJump | kMoveRight,
                                kJump,
                                kAttack,
                                kAttack | kMoveLeft,
                                0,
                                kJump | kAttack | kMoveLeft};
  for (int k = 0; k < 4; ++k)
    for (FightInput i : pattern) in.push_back(i);
  return in;
}

FightInput swap_sides(FightInput in) {
  FightInput out = in & (kJump | kAttack);
  if (in & kMoveLeft) out |= kMoveRight;
  if (in & kMoveRight) out |= kMoveLeft;
  return out;
}

// Health comes back exactly a second after the last hit: strikes that keep landing within the second keep it
// down, and the second counts from the last of them.
TEST_F(TrainingTest, HealthRefillsOneSecondAfterTheLastHit) {
  int last_hit = -1;
  int tick = 0;
  // Rak's held claw strikes every ten ticks: each strike comes before the refill is due.
  for (; tick < 45; ++tick) {
    const int before = him->health;
    const TrainingTickReport r = step(kAttack);
    ASSERT_FALSE(r.refilled[1]) << "refilled at tick " << tick << " while the strikes still land";
    if (him->health < before) last_hit = tick;
  }
  ASSERT_GE(last_hit, 30) << "the held claw stopped landing";
  ASSERT_LT(him->health, kFullHealth - 20) << "the strikes did not add up";
  int refilled_at = -1;
  for (; tick < last_hit + 3 * kRefillTicks && refilled_at < 0; ++tick) {
    const int before = him->health;
    const TrainingTickReport r = step(0);
    if (r.refilled[1]) {
      refilled_at = tick;
      EXPECT_EQ(him->health, kFullHealth);
    } else {
      EXPECT_EQ(him->health, before) << "health changed at tick " << tick << " without a refill";
    }
  }
  EXPECT_EQ(refilled_at, last_hit + kRefillTicks);
  EXPECT_EQ(me->health, kFullHealth);
}

// With the refill off, health taken stays taken; only a fighter brought to 0 is refilled, on that tick,
// and the fight is never decided.
TEST_F(TrainingTest, WithTheRefillOffOnlyAFighterAtZeroIsRefilledAtOnce) {
  training.refill = false;
  bool reached_zero = false;
  int lowest = kFullHealth;
  for (int tick = 0; tick < 400; ++tick) {
    const int before = him->health;
    const TrainingTickReport r = step(kAttack);
    EXPECT_FALSE(r.fight.decided_before) << "tick " << tick;
    ASSERT_GT(him->health, 0) << "tick " << tick;
    if (r.refilled[1]) {
      reached_zero = true;
      EXPECT_EQ(him->health, kFullHealth);
      EXPECT_LE(before, him->damage) << "refilled with health left at tick " << tick;
    } else {
      EXPECT_LE(him->health, before);
      lowest = std::min(lowest, him->health);
    }
  }
  EXPECT_TRUE(reached_zero);
  EXPECT_LE(lowest, 10);
  // Left alone for far longer than a second, a wounded dummy stays wounded.
  him->health = 50;
  for (int tick = 0; tick < 5 * kRefillTicks; ++tick) step(0);
  EXPECT_EQ(him->health, 50);
}

// Each fixed mode presses the same keys every tick; walking goes towards the player on either side, the
// second seat's keys reach the dummy only in the second mode, and the computer's mode hands the dummy to
// the computer's rules.
TEST_F(TrainingTest, EachDummyModeGivesItsOwnInput) {
  struct Case {
    DummyMode mode;
    bool dummy_right;
    FightInput expected;
    Control control;
  };
  const FightInput second = kMoveRight | kAttack;
  for (const Case& c : {
           Case{DummyMode::Stand, true, 0, Control::SecondPlayer},
           Case{DummyMode::Walk, true, kMoveLeft, Control::SecondPlayer},
           Case{DummyMode::Walk, false, kMoveRight, Control::SecondPlayer},
           Case{DummyMode::Jump, true, kJump, Control::SecondPlayer},
           Case{DummyMode::Attack, false, kAttack, Control::SecondPlayer},
           Case{DummyMode::JumpAttack, true, kJump | kAttack, Control::SecondPlayer},
           Case{DummyMode::Second, true, second, Control::SecondPlayer},
           Case{DummyMode::Second, false, second, Control::SecondPlayer},
           Case{DummyMode::Computer, true, 0, Control::Computer},
           Case{DummyMode::Playback, true, 0, Control::SecondPlayer},  // nothing recorded yet
       }) {
    SCOPED_TRACE(std::string(dummy_mode_name(c.mode)) + (c.dummy_right ? " on the right" : " on the left"));
    TrainingState fresh;
    training = fresh;
    reset_training(training, parts());
    if (!c.dummy_right) {
      me->x = 800;
      him->x = 0;
    }
    set_dummy_mode(training, c.mode);
    // Short of the time a walk takes to reach the player, whose heart it then stands on.
    for (int tick = 0; tick < 12; ++tick) {
      const TrainingTickReport r = step(kJump, second);
      ASSERT_EQ(r.inputs[0], kJump) << "tick " << tick;
      ASSERT_EQ(r.inputs[1], c.expected) << "tick " << tick;
      ASSERT_EQ(him->control, c.control);
    }
  }
  // The computer's fighter presses what its action code says: across a few seconds it moves.
  reset_training(training, parts());
  set_dummy_mode(training, DummyMode::Computer);
  bool pressed = false;
  for (int tick = 0; tick < 200 && !pressed; ++tick) {
    step(0);
    const Inputs& in = him->inputs();
    pressed = in.left || in.right || in.jump || in.attack;
  }
  EXPECT_TRUE(pressed) << "the computer's dummy never did anything";
}

TEST(DummyModes, TheCyclingKeyVisitsEveryModeAndComesRound) {
  TrainingState t;
  std::vector<DummyMode> seen{t.dummy};
  for (std::size_t k = 0; k < kDummyModes.size(); ++k) {
    cycle_dummy_mode(t);
    seen.push_back(t.dummy);
  }
  ASSERT_EQ(seen.size(), kDummyModes.size() + 1);
  for (std::size_t k = 0; k < kDummyModes.size(); ++k) EXPECT_EQ(seen[k], kDummyModes[k]);
  EXPECT_EQ(seen.back(), DummyMode::Stand);
  for (DummyMode m : kDummyModes) EXPECT_EQ(dummy_mode_named(dummy_mode_name(m)), m);
  EXPECT_EQ(dummy_mode_named("Stand"), std::nullopt);
  EXPECT_EQ(dummy_mode_named(""), std::nullopt);
}

// While recording, the player's keys drive the dummy and the player's own fighter stands; the playback then
// gives the dummy's seat exactly the recorded inputs, pass after pass, and from the other side of the player
// the same inputs with left and right swapped, so that the dummy does the same move facing the player.
TEST_F(TrainingTest, PlaybackRepeatsTheRecordingInBothFacings) {
  const std::vector<FightInput> played = varied_input();
  toggle_recording(training, parts());
  ASSERT_TRUE(training.recording);
  for (FightInput in : played) {
    const TrainingTickReport r = step(in, kAttack);
    ASSERT_EQ(r.inputs[0], 0);
    ASSERT_EQ(r.inputs[1], in);
  }
  toggle_recording(training, parts());
  EXPECT_FALSE(training.recording);
  EXPECT_EQ(training.dummy, DummyMode::Playback);

  struct Case {
    const char* facing;
    bool swap;
  };
  for (const Case& c : {Case{"the side it was recorded on", false}, Case{"the other side", true}}) {
    SCOPED_TRACE(c.facing);
    reset_training(training, parts());
    if (c.swap) {
      me->x = 800;
      him->x = 300;
      camera.apply();
    }
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t k = 0; k < played.size(); ++k) {
        const TrainingTickReport r = step(kMoveRight, kAttack);
        ASSERT_EQ(r.inputs[1], c.swap ? swap_sides(played[k]) : played[k]) << "pass " << pass << ", tick " << k;
        ASSERT_EQ(r.inputs[0], kMoveRight);
      }
      // Between passes the fighters go back where this pass began, so that the next one starts on the same side.
      if (c.swap) {
        me->x = 800;
        him->x = 300;
      } else {
        reset_training(training, parts());
      }
    }
  }
}

// A recording stops by itself when it is full, ten seconds in, and plays back from then on.
TEST_F(TrainingTest, ARecordingEndsByItselfAfterTenSeconds) {
  toggle_recording(training, parts());
  int ticks = 0;
  for (; training.recording && ticks < 2 * kRecordingTicks; ++ticks) step(ticks % 7 == 0 ? kJump : kMoveLeft);
  EXPECT_EQ(ticks, kRecordingTicks);
  EXPECT_EQ(ticks, 10 * kTicksPerSecond);
  EXPECT_EQ(training.recorded.size(), static_cast<std::size_t>(kRecordingTicks));
  EXPECT_EQ(training.dummy, DummyMode::Playback);
  // Another recording starts afresh.
  toggle_recording(training, parts());
  step(kAttack);
  toggle_recording(training, parts());
  EXPECT_EQ(training.recorded, std::vector<FightInput>{kAttack});
}

// Reset puts both fighters at their start places with full health and the arena centred, wherever the
// training had taken them.
TEST_F(TrainingTest, ResetPutsBothFightersBackWithFullHealth) {
  set_dummy_mode(training, DummyMode::Walk);
  for (int tick = 0; tick < 60; ++tick) step(kMoveRight | (tick > 40 ? kAttack : 0));
  me->health = 30;
  him->health = 40;
  him->y = him->dno - 100;
  camera.bg_x = -250;
  ASSERT_NE(me->x, 0);
  reset_training(training, parts());
  EXPECT_EQ(me->x, 0);
  EXPECT_TRUE(me->right);
  EXPECT_EQ(him->x, Arena::kWidth - 400);
  EXPECT_FALSE(him->right);
  for (const Fighter* f : {me.get(), him.get()}) {
    EXPECT_EQ(f->health, kFullHealth) << f->name;
    EXPECT_EQ(f->y, f->dno) << f->name;
  }
  EXPECT_EQ(camera.bg_x, CameraState{}.bg_x);
  EXPECT_EQ(training.dummy, DummyMode::Walk);
  // Both show, tick after tick, the frames of fighters just built at those places.
  auto fresh_me = arena.player(Rak, 0);
  auto fresh_him = arena.build(Rak, Arena::kWidth - 400, false, Control::SecondPlayer, fresh_me.get());
  for (int tick = 0; tick < 30; ++tick) {
    ASSERT_EQ(me->frame, fresh_me->frame) << "tick " << tick;
    ASSERT_EQ(him->frame, fresh_him->frame) << "tick " << tick;
    set_dummy_mode(training, DummyMode::Stand);
    step(0);
    fresh_me->take_input(0);
    fresh_him->take_input(0);
    fresh_me->moving(arena.events);
    fresh_him->moving(arena.events);
  }
}

}  // namespace
}  // namespace brakmor::test
