#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

class FightScreenTest : public GameTest {
 protected:
  // Starts a fight as START does, player one against the computer.
  void start(int first, int second) {
    game->choose_fighters(first, second);
    game->start_fight();
  }
  void press(std::initializer_list<Key> keys) {
    Input in;
    for (Key k : keys) in.keys[static_cast<std::size_t>(k)] = true;
    tick(in);
  }
};

TEST_F(FightScreenTest, DrawsArenaFightersAndMarkerInOrder) {
  start(kRosterRak, kRosterGlaid);
  game->mycharacter()->x = 300;
  press({});
  const auto& draws = frontend.canvas.draws;
  ASSERT_GE(draws.size(), 5u);
  EXPECT_EQ(draws[0].picture, &game->pictures().bg_for_fight);
  EXPECT_EQ(std::pair(draws[0].x, draws[0].y), (std::pair{-1200, 0}));
  EXPECT_EQ(draws[1].picture, &galleries_->rak.frames[1]);
  EXPECT_EQ(std::pair(draws[1].x, draws[1].y), (std::pair{300, 250}));
  EXPECT_EQ(places_of(game->pictures().down_line), (std::vector<std::pair<int, int>>{{300, 700}}));

  game->mycharacter()->right = false;
  press({});
  EXPECT_EQ(places_of(game->pictures().down_line), (std::vector<std::pair<int, int>>{{400, 700}}));
}

TEST_F(FightScreenTest, SpaceDoesNothingBeforeTheFightIsDecided) {
  start(kRosterRak, kRosterGlaid);
  for (int i = 0; i < 5; ++i) press({Key::Space});
  EXPECT_EQ(game->state().current, kFightScreen);
  EXPECT_FALSE(drew_text("Press space to continue", 300, 600));
}

TEST_F(FightScreenTest, DecidedOnTheGroundShowsTheWinnerAtOnceAndSpaceLeaves) {
  start(kRosterRak, kRosterRumble);
  Fighter& me = *game->mycharacter();
  Fighter& him = *game->hischaracter();
  him.x = 200;  // within Rak's reach
  him.health = 10;
  for (int i = 0; i < 3; ++i) press({Key::X, Key::H});  // Rak strikes on its third attack tick
  EXPECT_EQ(him.health, 0);
  EXPECT_EQ(output.lines, (std::vector<std::string>{"100 0", "игрок попал", "deapth", "100 0"}));
  EXPECT_TRUE(drew_text("Rak  wins", 500, 0));
  EXPECT_TRUE(drew_text("Press space to continue", 300, 600));
  EXPECT_FALSE(me.move);  // cleared on the ground although H was held
  EXPECT_EQ(game->state().current, kFightScreen);

  // Over: nothing moves any more, whatever is held; Space goes back to the menu.
  const int x = me.x;
  press({Key::H, Key::T});
  EXPECT_EQ(me.x, x);
  EXPECT_EQ(me.y, me.dno);
  press({Key::Space});
  EXPECT_EQ(game->state().current, kMainMenu);
  EXPECT_EQ(output.lines.size(), 4u);  // the end is reported once
}

TEST_F(FightScreenTest, DecidedWhileInTheAirTheFightersSettleFirst) {
  start(kRosterGlaid, kRosterRak);
  press({Key::T});  // takes off while the fight still runs
  game->hischaracter()->health = 0;
  press({Key::T});
  EXPECT_EQ(game->mycharacter()->dno - game->mycharacter()->y, 56.5);  // settling: the fighter in the air still moves
  int ticks = 2;
  while (game->mycharacter()->y < game->mycharacter()->dno && ticks < 40) {
    press({Key::T});
    ++ticks;
  }
  EXPECT_EQ(ticks, 19);  // a held jump lands on its 19th tick
  press({Key::T});
  EXPECT_EQ(game->mycharacter()->y, game->mycharacter()->dno);  // over: no new take-off
}

TEST_F(FightScreenTest, TheArenaStillScrollsAfterTheDecision) {
  start(kRosterRak, kRosterGlaid);
  game->mycharacter()->health = 0;
  const int opponent_x = game->hischaracter()->x;
  press({Key::F});
  press({Key::F});
  EXPECT_EQ(game->camera()->bg_x, -1150);
  EXPECT_EQ(game->hischaracter()->x, opponent_x + 50);
  EXPECT_TRUE(drew_text("Glaid  wins", 500, 0));
}

}  // namespace
}  // namespace brakmor::test
