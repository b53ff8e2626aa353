// Leaving the character selection for the main menu: Escape (a pad's B) or a click on Back, through the
// runner; the main menu comes back as one first finds it, and the keys' rows of the selection stay
// what they were.
#include <sstream>
#include <string>
#include <vector>

#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using Trace = std::vector<nlohmann::json>;

// The ticks a script runs: each line's count.
long ticks_of(const std::string& script) {
  long ticks = 0;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) ticks += std::stol(line);
  return ticks;
}

class LeaveSelection : public SimDir {
 protected:
  Trace run(const std::string& script, const std::string& shots) {
    const Result r = run_sim(dir, "--trace trace.jsonl " + shots, script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return trace();
  }
};

struct Way {
  const char* name;
  const char* on_selection;  // ticks on the selection before the leaving one
  const char* leave;         // the one tick that leaves
};

// Return begins, from the main menu with the pointer on no entry; each way then walks or clicks on the
// selection a little, so that the keys' arrow or the button have a state of their own to leave behind.
const Way kWays[] = {
    {"Escape", "2\n", "1 Escape\n"},
    {"EscapeAfterTheKeysWalked", "1 Down\n1\n1 Down\n1 Left\n1\n", "1 Escape\n"},
    {"BackClicked", "1 @20,300\n1 @20,300 tap\n", "1 @60,35 tap\n"},
    {"BackHeldDown", "2\n", "1 @125,60 down\n"},
    {"PadB", "1 plug1\n1\n", "1 p1:b\n"},
};

class LeaveSelectionWays : public LeaveSelection, public ::testing::WithParamInterface<Way> {};

TEST_P(LeaveSelectionWays, ReturnsToTheMainMenuAsFirstFound) {
  const Way& w = GetParam();
  const std::string before = std::string("1 @700,150\n1 Return\n") + w.on_selection;
  const long selection_ticks = ticks_of(before);
  const long left_at = selection_ticks + 1;
  const std::string script = before + w.leave + "3 @700,150\n1 Down\n";
  const Trace t = run(script, "--shot 1:first.png --shot " + std::to_string(selection_ticks) +
                                  ":selection.png --shot " + std::to_string(left_at + 3) + ":back.png");
  ASSERT_EQ(t.size(), static_cast<std::size_t>(left_at + 4));
  for (long i = 1; i < left_at - 1; ++i) EXPECT_EQ(t[i]["current"], 2) << "tick " << i + 1;
  const nlohmann::json& leaving = t[left_at - 1];
  EXPECT_EQ(leaving["current"], 0);
  EXPECT_EQ(leaving["sounds"], nlohmann::json::array({"menu_click"}));
  EXPECT_EQ(leaving["music"], "menu");
  // The main menu as at the game's start: no arrow of the keys until one is pressed, and that first key
  // shows it on the first entry; nothing of the selection went with it.
  for (long i = left_at - 1; i < left_at + 3; ++i) {
    EXPECT_EQ(t[i]["current"], 0) << "tick " << i + 1;
    EXPECT_TRUE(t[i]["highlight"].is_null()) << "tick " << i + 1;
  }
  EXPECT_EQ(t.back()["highlight"], "Begin the fight");
  EXPECT_EQ(t.back()["current"], 0);
  // Pixel for pixel the menu it first was (the runner writes the same picture as the same bytes), and a
  // frame of another screen is not.
  EXPECT_TRUE(slurp(dir / "back.png") == slurp(dir / "first.png")) << "the main menu came back changed";
  EXPECT_FALSE(slurp(dir / "selection.png") == slurp(dir / "first.png")) << "the selection drew the main menu";
}

INSTANTIATE_TEST_SUITE_P(Selection, LeaveSelectionWays, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

// Back is for the mouse only: around it, and on the title beside it, a click does nothing; Up/Down walk
// the four rows they always walked and never reach it.
TEST_F(LeaveSelection, BackIsNoRowAndOnlyItsOwnPlaceLeaves) {
  const Trace t =
      run("1 @700,150\n1 Return\n"
          "1 @8,35 tap\n1 @131,35 tap\n1 @60,66 tap\n1 @400,80 tap\n"  // beside Back, and the title
          "1 Down\n1\n1 Down\n1\n1 Down\n1\n1 Down\n1\n1 Up\n1\n1 Up\n",
          "");
  ASSERT_EQ(t.size(), 17u);
  for (std::size_t i = 1; i < t.size(); ++i) EXPECT_EQ(t[i]["current"], 2) << "tick " << i + 1;
  struct Walked {
    std::size_t index;
    const char* row;
  };
  for (const Walked w : {Walked{6, "opponent"}, Walked{8, "opponent type"}, Walked{10, "START"},
                         Walked{12, "player one"}, Walked{14, "START"}, Walked{16, "opponent type"}})
    EXPECT_EQ(t[w.index]["highlight"], w.row) << "tick " << w.index + 1;
}

}  // namespace
}  // namespace brakmor::test
