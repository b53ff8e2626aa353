/*
 * Checks the sound settings and cues at two levels: the mute key through single fixture ticks, and
 * the game's own loop through a player that records what it receives.
 */
#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

// What the game's loop hands its sound player after each tick.
class RecordingPlayer final : public SoundPlayer {
 public:
  void after_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                  const AudioSettings& settings) override {
    // The views are copied into strings, so the record does not depend on them after the call; "-"
    // stands for no music.
    ticks.push_back({std::vector<std::string>(started.begin(), started.end()),
                     music ? std::string(*music) : std::string("-"), settings.muted});
  }
  struct Tick {
    std::vector<std::string> started;
    std::string music;
    bool muted;
  };
  std::vector<Tick> ticks;
};

using GameSound = GameTest;

// Held over ticks 1 to 3, M toggles only on tick 1. The release on tick 4 lets the press on tick 5
// toggle back.
TEST_F(GameSound, MTogglesTheMuteOncePerPress) {
  Input m;
  m.keys[static_cast<std::size_t>(Key::M)] = true;
  const bool pattern[] = {true, true, true, false, true, false, false};
  const bool muted_after[] = {true, true, true, true, false, false, false};
  for (std::size_t i = 0; i < std::size(pattern); ++i) {
    tick(pattern[i] ? m : Input{});
    EXPECT_EQ(game->state().audio.muted, muted_after[i]) << "tick " << i + 1;
  }
  // The volumes stay as they were.
  EXPECT_EQ(game->state().audio.master, 100);
  EXPECT_EQ(game->state().audio.music, 70);
  EXPECT_EQ(game->state().audio.effects, 100);
}

TEST_F(GameSound, TheLoopHandsEachTicksSoundsToThePlayer) {
  RecordingPlayer player;
  Game g(*galleries_, GameServices{frontend, random, output, "sprites", player});
  frontend.next.pointer_x = 150;
  frontend.next.pointer_y = 300;  // on "Begin the fight"
  frontend.next.keys[static_cast<std::size_t>(Key::M)] = true;
  // The close request arrives with the other input, so that tick is still played in full and
  // handed to the player exactly once.
  frontend.next.close_requested = true;  // one tick, then the loop ends
  g.run();
  ASSERT_EQ(player.ticks.size(), 1u);
  EXPECT_EQ(player.ticks[0].started, std::vector<std::string>{"menu_hover"});
  EXPECT_EQ(player.ticks[0].music, "menu");
  // M was pressed in this same tick, so the player gets the settings as the tick left them.
  EXPECT_TRUE(player.ticks[0].muted);
}

}  // namespace
}  // namespace brakmor::test
