// Two fighters of one kind are told apart: the second wears its kind's second colours, and the end
// names the winning side under the winner's name.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frames/fight_oracle.h"
#include "support/run_sim.h"

namespace brakmor::frames {
namespace {

// The mean colour of the shot over the opaque pixels of a fighter's picture where it stands.
std::array<double, 3> mean_colour(const Image& shot, const Image& picture, int left, int top) {
  std::array<double, 3> sum{};
  int n = 0;
  for (int row = 0; row < picture.height; ++row)
    for (int col = 0; col < picture.width; ++col) {
      const int sx = left + col, sy = top + row;
      if (picture.at(col, row) >> 24 != 0xFF || sx < 0 || sx >= shot.width || sy < 0 || sy >= shot.height) continue;
      const std::uint32_t p = shot.at(sx, sy);
      for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
      ++n;
    }
  for (double& s : sum) s /= std::max(n, 1);
  return sum;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

struct Pairing {
  const char* kinds;
};
void PrintTo(const Pairing& p, std::ostream* out) { *out << p.kinds; }

class MirrorColours : public test::SimDir, public ::testing::WithParamInterface<Pairing> {};

// The fighters stand apart at the start, facing each other: their pixels differ in colour, and the
// frame is the oracle's, which draws the second from KIND_alt/.
TEST_P(MirrorColours, TheSecondFighterOfAKindWearsTheOtherColours) {
  const std::string kinds = GetParam().kinds;
  const bool mirror = kinds.substr(0, kinds.find(',')) == kinds.substr(kinds.find(',') + 1);
  ASSERT_EQ(test::run_sim(dir, "--second --fight " + kinds + " --trace trace.jsonl --shot 3:shot.png", "4\n").status,
            0);
  const std::vector<nlohmann::json> t = trace();
  FightOracle oracle(dir / "sprites");
  const Image shot = load_image(dir / "shot.png");
  const ExpectedFrame expected = oracle.expected(t[1], t[2]);
  const Difference d = compare(expected.frame, shot, expected.masked);
  EXPECT_TRUE(within_tolerance(d)) << d.describe();
  EXPECT_EQ(expected.features.count("p2 in the second colours"), mirror ? 1u : 0u);

  const nlohmann::json& drawn = t[1];
  const auto colour_of = [&](const std::string& side) {
    return mean_colour(shot, oracle.fighter_frame(drawn, side), drawn[side]["x"],
                       static_cast<int>(drawn[side]["y"].get<double>()));
  };
  if (mirror) {
    EXPECT_GT(distance(colour_of("p1"), colour_of("p2")), 30.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MirrorColours,
                         ::testing::Values(Pairing{"Rak,Rak"}, Pairing{"Glaid,Glaid"}, Pairing{"Rumble,Rumble"},
                                           Pairing{"Rak,Glaid"}),
                         [](const auto& info) {
                           std::string name = info.param.kinds;
                           name[name.find(',')] = '_';
                           return name;
                         });

struct Ending {
  const char* name;
  const char* kinds;
  const char* options;
  const char* script;
  int ticks;         // the script's length; the fight is decided before its end
  const char* side;  // the line under the winner's name; empty: none
};
void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class WinningSide : public test::SimDir, public ::testing::WithParamInterface<Ending> {};

// The end frame, with the side line drawn by the oracle in the game's font, matches the runner's: the
// line is there with the right words in a match of one kind, and absent in any other.
TEST_P(WinningSide, TheEndFrameNamesTheSideOnlyWhenTheKindsAreAlike) {
  const Ending& e = GetParam();
  const int last = e.ticks;
  const std::string args = std::string("--fight ") + e.kinds + " " + e.options + " --trace trace.jsonl --shot " +
                           std::to_string(last) + ":end.png";
  ASSERT_EQ(test::run_sim(dir, args, e.script).status, 0);
  const std::vector<nlohmann::json> t = trace();
  ASSERT_EQ(int(t.size()), last);
  ASSERT_TRUE(fight_decided(t.back()));
  FightOracle oracle(dir / "sprites");
  const ExpectedFrame expected = oracle.expected(t[last - 2], t[last - 1]);
  const std::string side = e.side;
  EXPECT_EQ(expected.features.count("side line: " + side), side.empty() ? 0u : 1u);
  const Difference d = compare(expected.frame, load_image(dir / "end.png"), expected.masked);
  EXPECT_TRUE(within_tolerance(d)) << d.describe();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WinningSide,
    ::testing::Values(
        // The second Rumble walks into the first one's reach, and one of them strikes until the other falls.
        Ending{"PlayerOne", "Rumble,Rumble", "--second", "24 Left\n176 X\n", 200, "player one"},
        Ending{"SecondPlayer", "Rumble,Rumble", "--second", "20 Left\n180 K\n", 200, "second player"},
        // Player one stands in the computer's reach; with these dice the computer wins after 473 ticks.
        Ending{"Computer", "Glaid,Glaid", "--seed 4", "15 H\n485\n", 500, "computer"},
        Ending{"OtherKinds", "Rumble,Rak", "--second", "70 Left\n100 X\n30\n", 200, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brakmor::frames
