#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

class ClickGuardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game->go_to(kCharacterSelection);
  }
  // Player one's left arrow on the selection screen is a guarded control.
  static constexpr int kArrowX = 50, kArrowY = 420;
};

TEST_F(ClickGuardTest, AHeldPressActsOnceAndANewPressActsAgain) {
  for (int i = 0; i < 5; ++i) tick_at(kArrowX, kArrowY, true);
  EXPECT_EQ(game->state().selection.chousen_character_first, kRosterGlaid);
  tick_at(kArrowX, kArrowY, false);
  tick_at(kArrowX, kArrowY, true);
  EXPECT_EQ(game->state().selection.chousen_character_first, kRosterRumble);
}

TEST_F(ClickGuardTest, OnetimeIsTheButtonAsTheLastDrainLeftIt) {
  tick_at(0, 0, true);
  EXPECT_FALSE(game->state().onetime);  // refreshed before this tick's drain showed the press
  tick_at(0, 0, true);
  EXPECT_TRUE(game->state().onetime);
  tick_at(0, 0, false);
  EXPECT_TRUE(game->state().onetime);
  tick_at(0, 0, false);
  EXPECT_FALSE(game->state().onetime);
}

TEST_F(ClickGuardTest, APressDraggedOntoAGuardedControlDoesNothing) {
  tick_at(600, 300, true);
  tick_at(kArrowX, kArrowY, true);
  tick_at(kArrowX, kArrowY, true);
  EXPECT_EQ(game->state().selection.chousen_character_first, kRosterRak);
}

TEST_F(ClickGuardTest, APressDraggedOntoAnUnguardedControlActs) {
  tick_at(100, 100, true);
  tick_at(600, 720, true);  // START
  EXPECT_EQ(game->state().current, kFightScreen);
}

TEST_F(ClickGuardTest, ATapWithinOneDrainStillClicks) {
  Input tap;
  tap.pointer_x = kArrowX;
  tap.pointer_y = kArrowY;
  tap.button_pressed = true;  // pressed and released between two ticks
  tick(tap);
  EXPECT_EQ(game->state().selection.chousen_character_first, kRosterGlaid);
  tick(tap);  // the button was up again, so the next tap counts too
  EXPECT_EQ(game->state().selection.chousen_character_first, kRosterRumble);
  EXPECT_FALSE(game->state().onetime);
}

// A busy machine can drain a release and the next press together: the last tick saw the button held and
// this one may too, but a press arrived in between, so each is a new click.
TEST_F(ClickGuardTest, APressAfterAReleaseWithinOneDrainClicksAgain) {
  tick_at(kArrowX, kArrowY, true);
  EXPECT_EQ(game->state().selection.chousen_character_first, kRosterGlaid);
  for (bool still_down : {true, false}) {
    Input again;
    again.pointer_x = kArrowX;
    again.pointer_y = kArrowY;
    again.button_held = still_down;
    again.button_pressed = true;
    tick(again);
  }
  EXPECT_EQ(game->state().selection.chousen_character_first, kRosterRak);  // Glaid, Rumble, round to Rak
}

}  // namespace
}  // namespace brakmor::test
