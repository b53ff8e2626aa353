#include "sound/mixer_player.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "sound/volumes.h"

namespace brakmor::test {
namespace {

// The window's mixer on SDL's dummy device (no sound card in the tests) or on none at all.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override { SDL_Init(0); }
  void TearDown() override { SDL_Quit(); }
  static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(Mixer, PlaysEffectsAndMusicAtTheSettingsVolumes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ostringstream err;
  MixerPlayer player(BRAKMOR_SOUNDS, err);
  ASSERT_TRUE(player.start()) << err.str();
  EXPECT_EQ(err.str(), "");
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  EXPECT_EQ(frequency, 48000);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(Mix_AllocateChannels(-1), kMixChannels);

  AudioSettings settings;
  player.after_tick({"hit", "jump", "hit"}, "fight", settings);
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_Volume(0, -1), 128);
  EXPECT_EQ(Mix_VolumeMusic(-1), 128 * 70 / 100);

  settings.muted = true;
  player.after_tick({}, "fight", settings);
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);

  // The decided fight: its music fades rather than stops.
  player.after_tick({}, std::nullopt, AudioSettings{});
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
  // The menu's loop then starts at once, without waiting on the fade.
  player.after_tick({}, "menu", AudioSettings{});
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
}

TEST_F(Mixer, WithoutADeviceStaysSilentAfterOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::ostringstream err;
  MixerPlayer player(BRAKMOR_SOUNDS, err);
  EXPECT_FALSE(player.start());
  EXPECT_EQ(lines(err.str()), 1) << err.str();
  player.after_tick({"hit"}, "fight", AudioSettings{});  // nothing to play it on, and no harm done
}

TEST_F(Mixer, WithoutItsFilesStaysSilentAfterOneLineNamingTheFile) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto empty = std::filesystem::temp_directory_path() / ("brakmor-no-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  std::ostringstream err;
  {
    MixerPlayer player(empty.string(), err);
    EXPECT_FALSE(player.start());
    player.after_tick({"hit"}, "menu", AudioSettings{});
    EXPECT_FALSE(Mix_PlayingMusic());
  }
  EXPECT_EQ(lines(err.str()), 1) << err.str();
  EXPECT_NE(err.str().find("attack_rumble.wav"), std::string::npos) << err.str();
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace brakmor::test
