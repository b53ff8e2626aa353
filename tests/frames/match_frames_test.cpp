// What a match shows over the fight, pixel by pixel: the clock between the health bars, a box under
// each bar for every round a side must win (a gold star in a won one), and "Round N" between rounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames/image.h"
#include "support/run_sim.h"

namespace brakmor::frames {
namespace {

struct Box {
  int left, top, right, bottom;  // right and bottom excluded
  bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

constexpr int kWidth = 1200;
// Where the match draws, at 1200 x 800: the clock's digits, best of 3's two boxes under each bar, the
// banner between rounds.
constexpr Box kClock{kWidth / 2 - 60, 45, kWidth / 2 + 60, 105};
constexpr Box kMyMarks{100, 110, 100 + 2 * 36, 138};
constexpr Box kHisMarks{kWidth - 300, 110, kWidth - 300 + 2 * 36, 138};
constexpr Box kBanner{kWidth / 2 - 150, 250, kWidth / 2 + 150, 320};

int differing(const Image& a, const Image& b, const Box& box) {
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) n += (a.at(x, y) & 0xFFFFFF) != (b.at(x, y) & 0xFFFFFF);
  return n;
}

bool gold(std::uint32_t p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) < 100; }
int gold_pixels(const Image& shot, const Box& box) {
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) n += gold(shot.at(x, y));
  return n;
}

// Two players of one kind: the second walks into the first one's reach, who strikes until it falls.
const char* const kFirstRoundWonByPlayerOne = "24 Left\n176 X\n200\n";
const char* const kTwoPlayers = "--fight Rumble,Rumble --second";

using MatchFrames = test::SimDir;

// The same fight with and without a match differs, while the round is fought, in the clock and the
// boxes only: the match changes nothing else of the picture.
TEST_F(MatchFrames, TheClockAndTheBoxesAreAllAMatchAddsToTheFight) {
  auto run = [&](const std::string& options, const std::string& file) {
    const test::Result r =
        test::run_sim(dir, std::string(kTwoPlayers) + " " + options + " --shot 20:" + file, kFirstRoundWonByPlayerOne);
    ASSERT_EQ(r.status, 0) << r.err;
  };
  run("", "plain.png");
  run("--rounds 3 --clock 60", "match.png");
  const Image plain = load_image(dir / "plain.png");
  const Image match = load_image(dir / "match.png");
  int outside = 0;
  for (int y = 0; y < plain.height; ++y)
    for (int x = 0; x < plain.width; ++x)
      if ((plain.at(x, y) & 0xFFFFFF) != (match.at(x, y) & 0xFFFFFF) && !kClock.holds(x, y) && !kMyMarks.holds(x, y) &&
          !kHisMarks.holds(x, y))
        ++outside;
  EXPECT_EQ(outside, 0);
  EXPECT_GT(differing(plain, match, kClock), 50) << "no clock";
  EXPECT_GT(differing(plain, match, kMyMarks), 500) << "no boxes under player one's bar";
  EXPECT_GT(differing(plain, match, kHisMarks), 500) << "no boxes under the second player's bar";
  EXPECT_EQ(gold_pixels(match, kMyMarks) + gold_pixels(match, kHisMarks), 0) << "a star before any round was won";
}

// After the first round: player one's first box holds a star, and "Round 2" shows over the fighters
// back at their places until the round is fought.
TEST_F(MatchFrames, AWonRoundIsStarredAndTheNextRoundIsAnnounced) {
  const test::Result first =
      test::run_sim(dir, std::string(kTwoPlayers) + " --rounds 3 --trace trace.jsonl", kFirstRoundWonByPlayerOne);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("round 1: Rumble (player one) wins\n"), std::string::npos) << first.out;
  const std::vector<nlohmann::json> t = trace();
  std::size_t second_round = 0;
  while (second_round < t.size() && t[second_round]["round"] != 2) ++second_round;
  ASSERT_LT(second_round + 25, t.size()) << "the second round never came";
  EXPECT_EQ(t[second_round]["wins"], nlohmann::json::array({1, 0}));
  EXPECT_EQ(t[second_round]["p2"]["health"], 100);
  EXPECT_EQ(t[second_round]["music"], "fight");
  const long announced = long(second_round) + 1, fought = announced + 20;  // ticks count from 1

  const test::Result shots =
      test::run_sim(dir,
                    std::string(kTwoPlayers) + " --rounds 3 --shot " + std::to_string(announced) +
                        ":announced.png --shot " + std::to_string(fought) + ":fought.png",
                    kFirstRoundWonByPlayerOne);
  ASSERT_EQ(shots.status, 0) << shots.err;
  const Image announcing = load_image(dir / "announced.png");
  const Image fighting = load_image(dir / "fought.png");
  EXPECT_GT(differing(announcing, fighting, kBanner), 300) << "no banner";
  for (const Image* shot : {&announcing, &fighting}) {
    EXPECT_GT(gold_pixels(*shot, {100, 110, 128, 138}), 20) << "no star in player one's first box";
    EXPECT_EQ(gold_pixels(*shot, {136, 110, 164, 138}), 0) << "a star in player one's second box";
    EXPECT_EQ(gold_pixels(*shot, kHisMarks), 0) << "a star under the second player's bar";
  }
}

}  // namespace
}  // namespace brakmor::frames
