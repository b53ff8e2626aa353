#include "fight/fight_step.h"

#include <gtest/gtest.h>

#include "camera/camera.h"
#include "fight/fight.h"
#include "support/arena.h"
#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

// Once a fight is decided, the step only brings down whoever is still in the air: the fight is not
// judged again (it writes nothing more), and each fighter lands to stand still whatever its keys hold.
TEST(FightStep, ADecidedFightSettlesWhoeverIsInTheAirAndIsNotJudgedAgain) {
  struct Case {
    const char* who;
    bool winner_in_air;
  };
  for (const Case& c : {Case{"the winner", true}, Case{"the beaten one", false}}) {
    SCOPED_TRACE(c.who);
    Arena arena;
    CollectedOutput output;
    auto me = arena.player(Rak, 300);
    auto him = arena.second_player(Rumble, 420, false);
    Fight fight(*me, *him, Arena::kWidth, output);
    Camera camera(*me, *him, Arena::kWidth);
    him->health = 0;
    Fighter& airborne = c.winner_in_air ? *me : *him;
    airborne.y = airborne.dno - 200;
    // Both hold walking and the attack all along.
    const TickInputs held = {kMoveRight | kAttack, kMoveLeft | kAttack};

    FightTickReport tick;
    int settling_ticks = 0;
    for (; settling_ticks < 100; ++settling_ticks) {
      tick = step_fight({*me, *him, fight, camera}, held);
      if (tick.motion != FightMotion::Settled) break;
    }
    EXPECT_GT(settling_ticks, 0);
    EXPECT_LT(settling_ticks, 100) << "still in the air";
    EXPECT_EQ(tick.motion, FightMotion::StoodStill);
    EXPECT_TRUE(tick.decided_before);
    EXPECT_TRUE(tick.decided);
    EXPECT_TRUE(output.lines.empty()) << output.lines.front();
    for (const Fighter* f : {me.get(), him.get()}) {
      EXPECT_EQ(f->y, f->dno) << f->name;
      EXPECT_FALSE(f->move) << f->name << " walks on in a decided fight";
    }
  }
}

}  // namespace
}  // namespace brakmor::test
