#include "support/run_sim.h"

namespace brakmor::test {
namespace {

struct Replay {
  const char* name;
  const char* script;
  const char* args;
  const char* expected_output;
  const char* winner;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class GoldenReplay : public SimDir, public ::testing::WithParamInterface<Replay> {};

// Whole fights from the main menu's first click to Space back on the menu, replayed from a script
// and a seed: the game's standard output must come out line for line as recorded.
TEST_P(GoldenReplay, WholeFightReplaysLineForLine) {
  const Replay& r = GetParam();
  const std::string golden = std::string(BRAKMOR_GOLDEN) + "/";
  const Result result = run_sim(dir, std::string(r.args) + " --trace trace.jsonl", slurp(golden + r.script));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(lines_of(result.out), lines_of(slurp(golden + r.expected_output)));

  const auto t = trace();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front()["current"], 2);  // the first click opened the selection
  const auto& last = t.back();
  EXPECT_EQ(last["current"], 0);  // Space brought the players back to the menu
  const bool p1_won = last["p1"]["health"] > 0;
  EXPECT_EQ(p1_won ? last["p1"]["name"] : last["p2"]["name"], r.winner);
  EXPECT_EQ(std::min(last["p1"]["health"].get<int>(), last["p2"]["health"].get<int>()), 0);
}

INSTANTIATE_TEST_SUITE_P(Fights, GoldenReplay,
                         ::testing::Values(Replay{"AgainstTheComputer", "vs_computer.script", "--seed 13",
                                                  "vs_computer_seed13.out", "Glaid"},
                                           Replay{"TwoPlayers", "two_players.script", "", "two_players.out", "Rak"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brakmor::test
