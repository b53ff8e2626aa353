// The mute, as the player sees it: while the sound is muted a small muted-speaker mark stands in the
// window's top-right corner over every screen, and the pause's Volume entry says "(muted)"; nothing else
// of the picture changes, and when the sound is on nothing shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frames/image.h"
#include "support/run_sim.h"

namespace brakmor::frames {
namespace {

struct Box {
  int left, top, right, bottom;  // right and bottom excluded
  bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The mark's corner in a window `width` wide: 40 x 32 pixels, 10 in from the edges, with a pixel to spare.
Box corner(int width) { return {width - 51, 9, width - 9, 43}; }
// The pause's Volume entry right of its +, at 1200 x 800, where "(muted)" is written.
constexpr Box kMutedWords{880, 540, 1100, 600};
constexpr Box kNowhere{0, 0, 0, 0};

bool same_colour(std::uint32_t a, std::uint32_t b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }
int differing(const Image& a, const Image& b, const Box& box) {
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) n += !same_colour(a.at(x, y), b.at(x, y));
  return n;
}
int differing_outside(const Image& a, const Image& b, const Box& one, const Box& other) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      n += !one.holds(x, y) && !other.holds(x, y) && !same_colour(a.at(x, y), b.at(x, y));
  return n;
}
// The cross's red and the speaker's white.
int pixels_like(const Image& shot, const Box& box, bool red) {
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const std::uint32_t p = shot.at(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      n += red ? (r > 180 && g < 90 && b < 90) : (r > 215 && g > 215 && b > 215);
    }
  return n;
}

class MuteFrames : public test::SimDir {
 protected:
  void SetUp() override {
    SimDir::SetUp();
    std::filesystem::create_directories(dir / "shelf");
  }
  // The frame after tick `shot` of `script`, its first tick "1", with M pressed on that tick or not.
  Image shot_of(const std::string& options, const std::string& script, long shot, bool muted, const char* name) {
    const std::string file = std::string(name) + (muted ? "-muted.png" : "-sound.png");
    const test::Result r = test::run_sim(dir, options + " --shot " + std::to_string(shot) + ":" + file,
                                         std::string(muted ? "1 M\n" : "1\n") + script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return load_image(dir / file);
  }
  void record(const std::string& into, const std::string& script) {
    std::filesystem::create_directories(dir / into);
    const test::Result r =
        test::run_sim(dir, "--fight Rak,Glaid --record " + into + "/2026-12-01T10-00-00.brakmor-replay", script);
    ASSERT_EQ(r.status, 0) << r.err;
  }
};

struct Screen {
  const char* name;
  const char* options;
  const char* script;  // after the first tick
  long shot;
  int width;
  Box also;  // besides the corner, what the mute may change on this screen
};

const Screen kScreens[] = {
    {"MainMenu", "", "2\n", 3, 1200, kNowhere},
    {"MainMenuAt800x700", "--size 800x700", "2\n", 3, 800, kNowhere},
    {"Selection", "", "1 Return\n3\n", 5, 1200, kNowhere},
    {"Settings", "", "1 @250,450 down\n3\n", 5, 1200, kNowhere},
    {"Replays", "--replays shelf", "1 @600,600 down\n3\n", 5, 1200, kNowhere},
    {"Watching", "--replays shelf", "1 @600,600 down\n3\n1 Return\n10\n", 16, 1200, kNowhere},
    {"Fight", "--fight Rak,Glaid", "10 H\n", 11, 1200, kNowhere},
    {"FightAt1600x900", "--fight Rak,Glaid --size 1600x900", "10 H\n", 11, 1600, kNowhere},
    {"Pause", "--fight Rak,Glaid", "5 H\n1 Escape\n3\n", 10, 1200, kMutedWords},
};

class MuteMarkOnEveryScreen : public MuteFrames, public ::testing::WithParamInterface<Screen> {};

TEST_P(MuteMarkOnEveryScreen, ShowsInTheCornerAndNowhereElse) {
  const Screen& s = GetParam();
  ASSERT_NO_FATAL_FAILURE(record("shelf", "40 H\n"));
  const Image sound = shot_of(s.options, s.script, s.shot, false, s.name);
  const Image muted = shot_of(s.options, s.script, s.shot, true, s.name);
  ASSERT_EQ(muted.width, s.width);
  const Box mark = corner(s.width);
  EXPECT_EQ(differing_outside(sound, muted, mark, s.also), 0);
  // The backing dims the whole corner; the cross is red and the speaker white, whatever lies under them.
  EXPECT_GT(differing(sound, muted, mark), 900) << "no mark in the corner";
  EXPECT_GE(pixels_like(muted, mark, true), pixels_like(sound, mark, true) + 25) << "no red cross";
  EXPECT_GE(pixels_like(muted, mark, false), pixels_like(sound, mark, false) + 60) << "no white speaker";
}

INSTANTIATE_TEST_SUITE_P(Screens, MuteMarkOnEveryScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// On the pause's Volume entry: lowering the volume keeps the mute (the mark and "(muted)" stay); raising
// it ends the mute, and the frame is then the one a run that never muted shows.
TEST_F(MuteFrames, RaisingTheVolumeUnmutesAndLoweringDoesNot) {
  const std::string to_volume = "5 H\n1 Escape\n1\n1 Down\n1\n1 Down\n1\n1 Down\n1\n";
  const std::string script = to_volume + "1 Left\n2\n1 Right\n2\n";
  constexpr long kLowered = 17, kRaised = 20;
  const std::string options = "--fight Rak,Glaid";
  const Image lowered_sound = shot_of(options, script, kLowered, false, "lowered");
  const Image lowered_muted = shot_of(options, script, kLowered, true, "lowered");
  EXPECT_EQ(differing_outside(lowered_sound, lowered_muted, corner(1200), kMutedWords), 0);
  EXPECT_GT(differing(lowered_sound, lowered_muted, corner(1200)), 900) << "the mark went with the lowering";
  EXPECT_GT(differing(lowered_sound, lowered_muted, kMutedWords), 300) << "no \"(muted)\" on the Volume entry";
  const Image raised_sound = shot_of(options, script, kRaised, false, "raised");
  const Image raised_muted = shot_of(options, script, kRaised, true, "raised");
  EXPECT_EQ(differing(raised_sound, raised_muted, {0, 0, 1200, 800}), 0) << "still muted after raising the volume";
  // The raise did change the picture: the volume reads 100 % again, where it read 90 %.
  EXPECT_GT(differing(lowered_sound, raised_sound, {660, 540, 860, 600}), 100);
}

// A watched replay whose player had muted shows no mark of its own: the player's mute is the one heard,
// and that one is marked by the game watching it.
TEST_F(MuteFrames, AWatchedReplaysOwnMuteIsNotMarked) {
  ASSERT_NO_FATAL_FAILURE(record("heard", "1\n40 H\n"));
  ASSERT_NO_FATAL_FAILURE(record("muted", "1 M\n40 H\n"));
  const std::string watch = "1 @600,600 down\n3\n1 Return\n10\n";
  const Image heard = shot_of("--replays heard", watch, 16, false, "heard");
  const Image muted = shot_of("--replays muted", watch, 16, false, "muted");
  EXPECT_EQ(differing(heard, muted, corner(1200)), 0);
  EXPECT_EQ(differing(heard, muted, {0, 0, 1200, 800}), 0);
}

}  // namespace
}  // namespace brakmor::frames
