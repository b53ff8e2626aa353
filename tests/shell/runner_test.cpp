/*
 * Runs the simulator with an option string and a small script, then judges it by its exit status,
 * its printed text and the files it leaves in the fixture's directory. A script line is a tick
 * count and the input for those ticks; with --trace the run leaves one JSON record a tick, which
 * trace() reads back. Runs within a test reuse the name trace.jsonl, so a trace has to be read
 * before the next run. The statuses tell failures apart: 2 for a refused command line or script, 1
 * for a missing picture, 0 for a run that went through.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run_sim.h"

namespace fs = std::filesystem;

namespace {

using brakmor::test::Result;
using brakmor::test::run_sim;
using brakmor::test::SimDir;

using RunnerTest = SimDir;

// The counts add up to ten ticks, so t[i] is tick i + 1. Tick 3 presses Settings, tick 4 lets the
// button up, tick 5 taps the size choice, tick 6 presses Apply, tick 7 presses Back and tick 10
// taps Exit.
TEST_F(RunnerTest, WalksTheMenusAndTracesEveryTick) {
  const Result r = run_sim(dir, "--trace trace.jsonl --shot 3:menu.png",
                           "2 @200,450\n"  // hover Settings
                           "1 down\n"      // into settings
                           "1\n"
                           "1 @600,350 tap\n"   // cycle to [1200, 800]
                           "1 @600,450 down\n"  // Apply
                           "1 @150,525 down\n"  // Back
                           "2 @200,600\n"
                           "1 tap\n");  // Exit
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  const auto t = trace();
  ASSERT_EQ(t.size(), 10u);
  // A record holds the state its tick ended in: the press of tick 3 already shows as screen 4 in
  // t[2], and the Back of tick 7 as screen 0 in t[6].
  const int expected_screens[] = {0, 0, 4, 4, 4, 4, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t[i]["current"], expected_screens[i]) << "tick " << i + 1;
  EXPECT_EQ(t[3]["turn_for_width_and_height"], 0);
  EXPECT_EQ(t[4]["turn_for_width_and_height"], 1);
  EXPECT_EQ(t[5]["width"], 1200);
  EXPECT_EQ(t[5]["height"], 800);
  EXPECT_EQ(t[9]["running"], false);
  EXPECT_EQ(t[0]["tick"], 1);
  // On the menu the fight's fields are there but null. They must not be left out, as operator[] on
  // a const record needs the key to exist.
  EXPECT_TRUE(t[0]["p1"].is_null() && t[0]["bg_x"].is_null());
  EXPECT_TRUE(fs::file_size(dir / "menu.png") > 1000);
}

// A match's account is traced once its options are in use: the round, each side's won rounds and the
// ticks left on the clock (null without one). The plain fight's trace has none of them.
TEST_F(RunnerTest, TheTraceCarriesAMatchOnlyWhenItsOptionsAreInUse) {
  struct Case {
    const char* options;
    bool traced;
    // A JSON value rather than an int, so that a row can ask for null as well as for a number.
    nlohmann::json clock_after_30;
  };
  // The clock counts 20 ticks a second: 60 seconds are 1200 ticks, and after the 30 ticks of the
  // script 1170 are left. A clock of 0 is traced as null, the same as no --clock at all.
  const Case cases[] = {
      {"", false, nullptr},
      {"--rounds 3 --clock 60", true, 60 * 20 - 30},
      {"--clock 99", true, 99 * 20 - 30},
      {"--computer easy", true, nullptr},
      {"--rounds 5 --computer normal --clock 0", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Result r = run_sim(dir, std::string("--fight Rak,Glaid --trace trace.jsonl ") + c.options, "30 H\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto t = trace();
    ASSERT_EQ(t.size(), 30u);
    for (const auto& line : t) {
      EXPECT_EQ(line.contains("round"), c.traced);
      EXPECT_EQ(line.contains("wins"), c.traced);
      EXPECT_EQ(line.contains("clock"), c.traced);
    }
    // The plain fight's records lack these keys, and reading a missing key from a const record is
    // undefined.
    if (!c.traced) continue;
    EXPECT_EQ(t.back()["round"], 1);
    EXPECT_EQ(t.back()["wins"], nlohmann::json::array({0, 0}));
    EXPECT_EQ(t.back()["clock"], c.clock_after_30);
  }
}

// The match's options are words the runner checks, as it checks the rest of its command line.
TEST_F(RunnerTest, BadMatchOptionsAreRefused) {
  const struct {
    const char* options;
    const char* said;
  } cases[] = {
      {"--rounds 2", "brakmor-sim: --rounds must be 1, 3 or 5, not '2'\n"},
      {"--clock 45", "brakmor-sim: --clock must be 0 (off), 60 or 99 seconds, not '45'\n"},
      {"--computer brutal", "brakmor-sim: --computer must be easy, normal or hard, not 'brutal'\n"},
      {"--join 127.0.0.1:9 --rounds 3",
       "brakmor-sim: the host chooses the fight: no --fight, --size, --seed, --rounds, --clock or --computer with "
       "--join\n"},
      {"--host 0 --computer hard", "brakmor-sim: an online fight has no computer: no --computer\n"},
  };
  for (const auto& c : cases) {
    const Result r = run_sim(dir, c.options, "1\n");
    EXPECT_EQ(r.status, 2) << c.options;
    // Only the first line of the error text is compared, so more may follow it. Text without a
    // newline makes find() + 1 wrap to 0, which leaves an empty string and fails the check.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.said) << c.options;
  }
}

// The run lasts three ticks, so the shot at tick 2 is taken and the one at tick 9 never comes due.
// That is a message, not a failure: the status stays 0.
TEST_F(RunnerTest, AShotPastTheEndOfTheRunIsReported) {
  const Result r = run_sim(dir, "--shot 2:early.png --shot 9:late.png", "3\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::exists(dir / "early.png"));
  EXPECT_FALSE(fs::exists(dir / "late.png"));
  EXPECT_EQ(r.err, "brakmor-sim: no shot late.png: the run ended after tick 3\n");
}

// A tap of the jump key inside one tick makes the same jump as holding it for that tick; without the tap
// player one stays on the ground.
TEST_F(RunnerTest, AKeyTappedWithinOneTickCountsForThatTick) {
  // Runs one script and hands back its trace at once, before the next call writes under the same
  // file name.
  const auto first_ticks = [&](const std::string& script) {
    EXPECT_EQ(run_sim(dir, "--fight Rak,Glaid --second --trace trace.jsonl", script).status, 0);
    return trace();
  };
  const auto tapped = first_ticks("1 +T\n3\n");
  const auto held = first_ticks("1 T\n3\n");
  const auto idle = first_ticks("4\n");
  ASSERT_EQ(tapped.size(), 4u);
  // y grows downwards, so a y below dno in number is a fighter above the ground. The jump must
  // show in the very tick of the tap.
  EXPECT_LT(tapped[0]["p1"]["y"].get<double>(), tapped[0]["p1"]["dno"].get<double>());
  for (std::size_t t = 0; t < 4; ++t) {
    EXPECT_EQ(tapped[t]["p1"], held[t]["p1"]) << "tick " << t + 1;
    EXPECT_EQ(idle[t]["p1"]["y"], idle[t]["p1"]["dno"]) << "tick " << t + 1;
  }
}

// The first line is good and asks for five ticks, yet the trace stays empty: the whole script is
// read before the first tick is played.
TEST_F(RunnerTest, ABadScriptRunsNoTick) {
  const Result r = run_sim(dir, "--trace trace.jsonl", "5\n3 F Jump\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "script:2: unknown word 'Jump'\n");
  EXPECT_TRUE(trace().empty());
}

TEST_F(RunnerTest, BadUsageSaysHowToCallIt) {
  const Result r = run_sim(dir, "--size 10x10", "1\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("usage: brakmor-sim"), std::string::npos);
}

// No fight is asked for and the run is one tick on the menu, but a fighter's missing picture still
// stops it.
TEST_F(RunnerTest, AMissingPictureStopsWithOneLineNamingIt) {
  fs::remove(dir / "sprites" / "Glaid" / "5.png");
  const Result r = run_sim(dir, "", "1\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("sprites/Glaid/5.png"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

// The script makes 40 + 60 + 30 + 80 = 210 ticks. Neither run passes --seed, so the seed used
// without one has to be the same from run to run.
TEST_F(RunnerTest, SameSeedAndScriptGiveTheSameRun) {
  const std::string script = "40\n60 H X\n30 F T\n80 X\n";
  run_sim(dir, "--fight Rak,Glaid --trace trace.jsonl", script);
  const auto first = trace();
  run_sim(dir, "--fight Rak,Glaid --trace trace.jsonl", script);
  const auto second = trace();
  ASSERT_EQ(first.size(), 210u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first[0]["current"], 1);
  EXPECT_EQ(first[0]["p2"]["is_II"], true);
}

}  // namespace

namespace {

// Player one's right moved to J by a settings file: J walks him, H no longer does.
TEST_F(RunnerTest, AKeyReboundInTheSettingsFileDrivesTheFighter) {
  // The unnamed stream is destroyed at the end of this statement, which writes the file out and
  // closes it before the runner opens it.
  std::ofstream(dir / "settings.ini") << "[player1]\nright = J\n";
  struct Case {
    const char* settings;
    const char* script;
    bool walks;
  };
  const Case cases[] = {
      {"--settings settings.ini", "10 key:J\n", true},
      {"--settings settings.ini", "10 key:H\n", false},
      {"--settings settings.ini", "10 H\n", true},  // the game's own key words stay what they were
      {"", "10 key:J\n", false},
      {"", "10 key:H\n", true},
  };
  for (const Case& c : cases) {
    const Result r = run_sim(dir, std::string("--fight Rak,Glaid --trace trace.jsonl ") + c.settings, c.script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto t = trace();
    ASSERT_EQ(t.size(), 10u);
    // Walking means that x grew between the ends of tick 1 and tick 10; standing still or moving
    // left both count as not walking.
    EXPECT_EQ(t.back()["p1"]["x"].get<int>() > t.front()["p1"]["x"].get<int>(), c.walks)
        << c.settings << " / " << c.script;
  }
}

// A bad key name in the script refuses the run with status 2. In the settings file it costs only a
// message: that control keeps its default key and the run goes on with status 0.
TEST_F(RunnerTest, AnUnknownKeyNameOrABadSettingsLineIsSaid) {
  Result r = run_sim(dir, "", "2\n1 key:NoSuchKey\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "script:2: unknown key 'NoSuchKey'\n");
  std::ofstream(dir / "settings.ini") << "[player1]\nright = Nowhere\n";
  r = run_sim(dir, "--settings settings.ini --fight Rak,Glaid --trace trace.jsonl", "10 H\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "settings.ini:2: unknown key 'Nowhere'; player1 right stays H\n");
  EXPECT_GT(trace().back()["p1"]["x"].get<int>(), 0);
}

}  // namespace
