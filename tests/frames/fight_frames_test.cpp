// Every fight frame the runner draws, against the frame the oracle builds from the trace and the
// picture files: a table of scripted fights at each window size.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "frames/fight_oracle.h"

namespace brakmor::frames {
namespace {

namespace fs = std::filesystem;

struct Fight {
  const char* name;
  const char* kinds;  // --fight KIND1,KIND2
  bool second;        // both sides under the script's keys; otherwise the computer plays the opponent
  const char* script;
  std::vector<std::string> shows;  // what the chosen frames must include between them
};

// The opponent starts at the window's right edge; 70 ticks of walking left bring it to the left edge
// at every window size, where the distances between the two are the same at every size.
const std::vector<Fight> kFights = {
    {"walking_both_ways",
     "Rumble,Rak",
     true,
     "12 H\n8 Right\n10 F\n10 Left\n6\n",
     {"p1 facing right", "p1 facing left", "p2 facing right", "p2 facing left"}},
    {"both_edges_scrolling",
     "Rak,Rumble",
     true,
     "12 F\n70 H\n20 F\n",
     {"p1 at the left edge", "p1 at the right edge", "arena scrolled"}},
    {"jumps_and_air_strikes",
     "Rak,Rumble",
     true,
     "8 H Left\n20 T X Up K\n10\n20 T X F Up K Right\n",
     {"p1 in the air", "p2 in the air", "p1 air strike", "p2 air strike"}},
    {"glaid_shot_cycle",
     "Glaid,Glaid",
     true,
     "22 T X Up K\n4\n22 T X F Up K Right\n",
     {"p1 bullet", "p2 bullet", "p1 facing left", "p2 facing right"}},
    {"glaid_rifle_both_ways", "Glaid,Glaid", true, "30 X K\n", {"rifle facing right", "rifle facing left"}},
    // Rak facing left 125 px right of Glaid strikes it; then Glaid facing right 230 px left of Rak.
    {"ground_strikes_and_hits_on_both_sides",
     "Rak,Glaid",
     true,
     "70 Left\n6 H\n1 F\n30 X\n5 H\n1 Right\n40 K\n",
     {"p1 ground strike", "p2 ground strike", "p1 landed a hit", "p2 landed a hit", "a shortened bar"}},
    // Rumble on top of Rak strikes every fourth tick for 5: the fight is decided after 80 ticks.
    {"decided_fight",
     "Rumble,Rak",
     true,
     "70 Left\n100 X\n10 H T\n10\n",
     {"p1 landed a hit", "decided", "a shortened bar"}},
    {"against_the_computer", "Rak,Glaid", false, "20 H\n120 X\n40 T X\n", {"p1 ground strike", "p1 in the air"}},
};

struct Size {
  int width, height;
};

void PrintTo(const Fight& f, std::ostream* out) { *out << f.name; }
void PrintTo(const Size& s, std::ostream* out) { *out << s.width << "x" << s.height; }
const Size kSizes[] = {{800, 700}, {1200, 800}, {1600, 900}};

// Runs the runner from the build folder (where sprites/ is) and returns its exit status.
int run_sim(const fs::path& dir, const std::string& args, const std::string& script) {
  std::ofstream(dir / "script.txt") << script;
  const std::string command = "cd '" BRAKMOR_BUILD_DIR "' && '" BRAKMOR_SIM "' " + args + " '" +
                              (dir / "script.txt").string() + "' > '" + (dir / "out.txt").string() + "' 2> '" +
                              (dir / "err.txt").string() + "'";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<nlohmann::json> read_trace(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The ticks worth a picture: the first fight tick, the first two showing each feature, and every
// 40th tick for good measure.
std::vector<long> chosen_ticks(FightOracle& oracle, const std::vector<nlohmann::json>& trace,
                               std::set<std::string>& shown) {
  std::map<std::string, int> times;
  std::vector<long> ticks;
  for (std::size_t i = 1; i < trace.size(); ++i) {
    if (trace[i - 1]["current"] != 1) continue;
    const ExpectedFrame e = oracle.expected(trace[i - 1], trace[i], false);
    bool wanted = ticks.empty() || trace[i]["tick"].get<long>() % 40 == 0;
    for (const std::string& f : e.features) {
      if (times[f]++ < 2) wanted = true;
      shown.insert(f);
    }
    if (wanted) ticks.push_back(trace[i]["tick"]);
  }
  return ticks;
}

class FightFrames : public ::testing::TestWithParam<std::tuple<Fight, Size>> {};

TEST_P(FightFrames, EveryChosenFrameMatchesTheOracle) {
  const auto& [fight, size] = GetParam();
  const std::string label =
      std::string(fight.name) + "-" + std::to_string(size.width) + "x" + std::to_string(size.height);
  const fs::path dir = fs::temp_directory_path() / ("brakmor-frames-" + std::to_string(::getpid()) + "-" + label);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string common = "--size " + std::to_string(size.width) + "x" + std::to_string(size.height) + " --fight " +
                             fight.kinds + (fight.second ? " --second" : "");

  ASSERT_EQ(run_sim(dir, common + " --trace '" + (dir / "trace.jsonl").string() + "'", fight.script), 0);
  const std::vector<nlohmann::json> trace = read_trace(dir / "trace.jsonl");
  FightOracle oracle(BRAKMOR_SPRITES);
  std::set<std::string> shown;
  const std::vector<long> ticks = chosen_ticks(oracle, trace, shown);
  for (const std::string& feature : fight.shows)
    EXPECT_TRUE(shown.count(feature)) << label << " never shows: " << feature;

  std::string shots;
  for (long t : ticks)
    shots += " --shot " + std::to_string(t) + ":'" + (dir / (std::to_string(t) + ".png")).string() + "'";
  ASSERT_EQ(run_sim(dir, common + shots, fight.script), 0);

  int failed = 0;
  for (long t : ticks) {
    const ExpectedFrame expected = oracle.expected(trace[t - 2], trace[t - 1]);
    const Image actual = load_image(dir / (std::to_string(t) + ".png"));
    const Difference d = compare(expected.frame, actual, expected.masked);
    if (std::getenv("BRAKMOR_FRAME_REPORT")) std::printf("%s tick %ld: %s\n", label.c_str(), t, d.describe().c_str());
    if (!within_tolerance(d)) {
      const std::string name = label + "-tick" + std::to_string(t);
      save_evidence(evidence_dir(), name, expected.frame, actual, expected.masked);
      ADD_FAILURE() << name << ": " << d.describe() << "; pictures in " << evidence_dir().string();
      if (++failed == 3) break;  // a few are enough to see what is wrong
    }
  }
  fs::remove_all(dir);
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<Fight, Size>>& info) {
  const auto& [fight, size] = info.param;
  return std::string(fight.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(ScriptedFights, FightFrames,
                         ::testing::Combine(::testing::ValuesIn(kFights), ::testing::ValuesIn(kSizes)), case_name);

}  // namespace
}  // namespace brakmor::frames
