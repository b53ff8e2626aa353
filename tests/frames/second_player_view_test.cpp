// Two players: player one walking against an edge scrolls the arena only as long as all of the second
// player's fighter stays in the window. Against the computer the arena scrolls on to its bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames/fight_oracle.h"
#include "support/run_sim.h"

namespace brakmor::frames {
namespace {

struct EdgeWalk {
  const char* name;
  const char* kinds;
  const char* size;
  int width;
  const char* script;  // the opponent steps in a little, then player one holds an edge's key for ten seconds
  bool towards_left;   // player one at the left edge (F), else the right (H)
};

void PrintTo(const EdgeWalk& w, std::ostream* out) { *out << w.name; }

const EdgeWalk kWalks[] = {
    {"RakCarriesRumbleRight", "Rak,Rumble", "1200x800", 1200, "10 Left\n200 F\n", true},
    {"GlaidCarriesGlaidRight", "Glaid,Glaid", "1600x900", 1600, "10 Left\n200 F\n", true},
    // Player one first walks to the right edge, then the arena carries Rak to the left side.
    {"RumbleCarriesRakLeft", "Rumble,Rak", "800x700", 800, "10 Left\n200 H\n", false},
};

class SecondPlayerInView : public test::SimDir, public ::testing::WithParamInterface<EdgeWalk> {};

TEST_P(SecondPlayerInView, EveryTickAndTheLastFrameShowAllOfTheSecondFighter) {
  const EdgeWalk& w = GetParam();
  const std::string script = w.script;
  const int last = 210;
  const test::Result r = test::run_sim(dir,
                                       std::string("--second --fight ") + w.kinds + " --size " + w.size +
                                           " --trace trace.jsonl --shot " + std::to_string(last) + ":last.png",
                                       script);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<nlohmann::json> t = trace();
  ASSERT_EQ(int(t.size()), last);

  FightOracle oracle(dir / "sprites");
  int scrolled = 0;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const nlohmann::json& f = t[i]["p2"];
    const int x = f["x"], frame_width = oracle.fighter_frame(t[i], "p2").width;
    ASSERT_GE(x, 0) << "tick " << t[i]["tick"];
    ASSERT_LE(x + frame_width, w.width) << "tick " << t[i]["tick"];
    if (t[i]["bg_x"] != t[i - 1]["bg_x"]) ++scrolled;
  }
  // The arena did scroll, and stopped short of its bound only because one more step would have taken
  // part of the fighter out: player one stands at the edge, the fighter within one step of the other.
  const nlohmann::json& end = t.back();
  const int step = end["p1"]["speed"], x = end["p2"]["x"], frame_width = oracle.fighter_frame(end, "p2").width;
  EXPECT_GT(scrolled, 3);
  EXPECT_NE(end["bg_x"], w.towards_left ? 0 : -2000);
  EXPECT_EQ(end["p1"]["x"], w.towards_left ? 0 : w.width - 400);
  EXPECT_LT(w.towards_left ? w.width - (x + frame_width) : x, step);

  // The frame: as the oracle draws it from the trace, and every opaque pixel of the second fighter's
  // picture lies inside the window and shows there.
  const Image shot = load_image(dir / "last.png");
  const ExpectedFrame expected = oracle.expected(t[last - 2], t[last - 1]);
  const Difference d = compare(expected.frame, shot, expected.masked);
  EXPECT_TRUE(within_tolerance(d)) << d.describe();
  const nlohmann::json& drawn = t[last - 2];
  const Image& picture = oracle.fighter_frame(drawn, "p2");
  const int left = drawn["p2"]["x"], top = static_cast<int>(drawn["p2"]["y"].get<double>());
  int opaque = 0, shown = 0;
  for (int row = 0; row < picture.height; ++row)
    for (int col = 0; col < picture.width; ++col) {
      const std::uint32_t p = picture.at(col, row);
      if (p >> 24 != 0xFF) continue;
      ++opaque;
      const int sx = left + col, sy = top + row;
      if (sx >= 0 && sx < shot.width && sy >= 0 && sy < shot.height && shot.at(sx, sy) == p) ++shown;
    }
  ASSERT_GT(opaque, 1000);
  // Player one's picture may lie over a few of them.
  EXPECT_GT(shown, opaque * 9 / 10) << shown << " of " << opaque;
}

INSTANTIATE_TEST_SUITE_P(Edges, SecondPlayerInView, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// Against the computer nothing changed: the arena scrolls to its bound, carrying the computer's
// fighter out of the window.
class AgainstTheComputer : public test::SimDir {};

TEST_F(AgainstTheComputer, TheArenaScrollsToItsBound) {
  const test::Result r = test::run_sim(dir, "--fight Rak,Glaid --trace trace.jsonl", "10 Left\n200 F\n");
  ASSERT_EQ(r.status, 0) << r.err;
  bool carried_out = false;
  for (const nlohmann::json& line : trace()) carried_out = carried_out || line["p2"]["x"].get<int>() + 400 > 1200;
  EXPECT_TRUE(carried_out);
  EXPECT_EQ(trace().back()["bg_x"], 0);
}

}  // namespace
}  // namespace brakmor::frames
