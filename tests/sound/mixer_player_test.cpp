/*
 * Starts MixerPlayer on a driver chosen through SDL_AUDIODRIVER, feeds it after_tick calls and
 * reads the result back from SDL_mixer's global state and from the error stream. The driver is set
 * before each player is built. A device that won't open or an empty sounds folder makes start()
 * fail, while a single unreadable file leaves it successful with one complaint. For that last
 * case, BrokenSound assembles a temporary folder around one spoiled file.
 */
#include "sound/mixer_player.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sound/sound_names.h"
#include "sound/volumes.h"

namespace brakmor::test {
namespace {

// The window's mixer on SDL's dummy device (no sound card in the tests) or on none at all.
class Mixer : public ::testing::Test {
 protected:
  // Brings up no subsystem, so opening the audio is left to the player, after the test has named
  // its driver. SDL_Quit runs once the test body's player has been destroyed.
  void SetUp() override { SDL_Init(0); }
  void TearDown() override { SDL_Quit(); }
  // Counts newline characters, so an unterminated message counts as 0 and fails the one-line
  // checks.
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
  // An argument of -1 asks for the current value and changes nothing, here and in the volume calls
  // below.
  EXPECT_EQ(Mix_AllocateChannels(-1), kMixChannels);

  AudioSettings settings;
  // A repeated name is not merged: hit, jump and hit take three channels.
  player.after_tick({"hit", "jump", "hit"}, "fight", settings);
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_Volume(0, -1), 128);
  // The default music setting of 70 gives 8960 / 100, cut to 89 of the mixer's 128.
  EXPECT_EQ(Mix_VolumeMusic(-1), 128 * 70 / 100);

  // No new effect comes with the mute, so it has to reach channels and music that are already set
  // up.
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
  // The process id keeps test processes running side by side out of each other's folder.
  const auto empty = std::filesystem::temp_directory_path() / ("brakmor-no-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  std::ostringstream err;
  {
    // The inner scope destroys the player before the lines are counted, so anything it wrote while
    // closing would count too.
    MixerPlayer player(empty.string(), err);
    EXPECT_FALSE(player.start());
    player.after_tick({"hit"}, "menu", AudioSettings{});
    EXPECT_FALSE(Mix_PlayingMusic());
  }
  EXPECT_EQ(lines(err.str()), 1) << err.str();
  EXPECT_NE(err.str().find("attack_rumble.wav"), std::string::npos) << err.str();
  std::filesystem::remove_all(empty);
}

// One sound file broken in one way; the rest of the folder is the build's.
struct BrokenFile {
  const char* name;
  const char* file;
  // Gets a path where nothing exists yet; it puts something unusable there or leaves it absent.
  void (*spoil)(const std::filesystem::path& file);
};

void PrintTo(const BrokenFile& b, std::ostream* out) { *out << b.name; }

void junk(const std::filesystem::path& f) {
  std::ofstream(f, std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk, not a sound";
}
void empty(const std::filesystem::path& f) { std::ofstream{f}; }
void missing(const std::filesystem::path&) {}
void folder(const std::filesystem::path& f) { std::filesystem::create_directory(f); }
// A plain open of a FIFO for reading waits for a writer, and none comes here, so a player that
// opened it that way would hang the test.
void pipe(const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }
// A real header whose samples stop a few bytes in.
void cut_short(const std::filesystem::path& f) {
  // Reads the build's file of the same name, since nothing stands at f yet. With a 44-byte header,
  // 60 bytes leave 16 of samples, or four stereo frames.
  std::ifstream in(std::string(BRAKMOR_SOUNDS) + "/" + f.filename().string(), std::ios::binary);
  std::string head(60, '\0');
  in.read(head.data(), 60);
  std::ofstream(f, std::ios::binary) << head;
}

class BrokenSound : public Mixer, public ::testing::WithParamInterface<BrokenFile> {
 protected:
  void SetUp() override {
    Mixer::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A folder name with a control sequence in it, which must never reach the terminal as it is.
    dir = std::filesystem::temp_directory_path() / ("brakmor-broken-" + std::to_string(::getpid()) + "-\x1b[2J");
    // Cases run in one process share this path, so leftovers of an earlier one must go first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The file to be broken gets no link: spoil would otherwise write through it and damage the
    // build's own sound.
    for (const auto& entry : std::filesystem::directory_iterator(BRAKMOR_SOUNDS))
      if (entry.path().filename() != GetParam().file)
        std::filesystem::create_symlink(entry.path(), dir / entry.path().filename());
    GetParam().spoil(dir / GetParam().file);
  }
  void TearDown() override {
    // Removes the links themselves, not the files they point to.
    std::filesystem::remove_all(dir);
    Mixer::TearDown();
  }
  std::filesystem::path dir;
};

TEST_P(BrokenSound, CostsOnlyItsOwnSoundAndOneLineNamingIt) {
  const std::string broken = GetParam().file;
  std::ostringstream err;
  MixerPlayer player(dir.string(), err);
  ASSERT_TRUE(player.start()) << err.str();
  const std::string line = err.str();
  EXPECT_EQ(lines(line), 1) << line;
  EXPECT_EQ(line.rfind("brakmor: no sound: cannot read ", 0), 0u) << line;
  // The escape byte is expected spelled out as the four characters \x1b, with the harmless rest of
  // the folder name unchanged.
  EXPECT_NE(line.find("-\\x1b[2J/" + broken + ": "), std::string::npos) << line;
  EXPECT_EQ(line.find('\x1b'), std::string::npos) << "a raw escape byte reached the terminal";

  // Every effect, once each, over the fight's music: all but the broken one sound.
  const std::vector<std::string_view> every(std::begin(kEffectNames), std::end(kEffectNames));
  player.after_tick(every, "fight", AudioSettings{});
  // A broken music file costs no effect, so the full count is expected; a broken hit.wav lowers it
  // by one.
  const bool effect_broken = broken.rfind("music_", 0) != 0;
  EXPECT_EQ(Mix_Playing(-1), static_cast<int>(std::size(kEffectNames)) - (effect_broken ? 1 : 0));
  EXPECT_EQ(Mix_PlayingMusic() != 0, broken != "music_fight.wav");
  // The other loop still plays.
  player.after_tick({}, "menu", AudioSettings{});
  // With the menu's music broken nothing may play, so the fight's loop must not carry on in its
  // place.
  EXPECT_EQ(Mix_PlayingMusic() != 0, broken != "music_menu.wav");
}

INSTANTIATE_TEST_SUITE_P(Each, BrokenSound,
                         ::testing::Values(BrokenFile{"JunkHit", "hit.wav", junk},
                                           BrokenFile{"EmptyJump", "jump.wav", empty},
                                           BrokenFile{"MissingKnockout", "knockout.wav", missing},
                                           BrokenFile{"FolderForAClick", "menu_click.wav", folder},
                                           BrokenFile{"PipeForRaksClaw", "attack_rak.wav", pipe},
                                           BrokenFile{"CutShortLand", "land.wav", cut_short},
                                           BrokenFile{"JunkFightMusic", "music_fight.wav", junk},
                                           BrokenFile{"PipeForTheMenusMusic", "music_menu.wav", pipe}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brakmor::test
