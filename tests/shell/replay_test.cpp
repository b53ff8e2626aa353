#include <cstdlib>
#include <string_view>

#include "support/run_sim.h"

namespace brakmor::test {
namespace {

struct Session {
  const char* name;
  const char* args;
  const char* script;
};

// Menus, settings, both kinds of opponent and every pairing started directly.
std::vector<Session> sessions() {
  std::vector<Session> all = {
      {"MenusSettingsAndAFightWithASecondPlayer", "--seed 3",
       "2 @200,450\n1 down\n1\n1 @550,350 down\n1\n1 down\n1\n1 @550,450 down\n1\n1 @150,550 down\n1\n"
       "1 @200,300 down\n1\n2 @1060,200 tap\n1\n1 @50,420 down\n1\n1 @800,820 down\n20 F\n30 H\n10 T H\n"
       "20 X Left\n15 Up K\n40 H X Right\n25 T X\n60 X K\n"},
      {"MenusAndAFightAgainstTheComputer", "--seed 13",
       "1 @200,300 down\n1 @600,720\n1 down\n16 H\n60 X\n2 T X\n40 X\n6 H\n300 X\n5 Space\n3 @200,600 tap close\n"},
      // Key taps, the mute key and keys named by the keyboard: the replay keeps each as the game saw it.
      {"TapsTheMuteAndKeyboardKeys", "--seed 5 --fight Rak,Glaid",
       "4 M\n2 +M\n6 X +T\n12 key:H key:Left\n1 +T +X\n1 T +T\n30 X K Right\n3 +M H\n80 X K\n"},
      // The pause: its menu by keys and by the mouse, the Controls page, the volume, and quitting the fight.
      {"ThePauseAndItsMenu", "--seed 9 --fight Rumble,Rak --second",
       "20 H X\n1 +Escape\n3\n1 +Down\n1\n1 +Return\n6\n1 +Escape\n1 +Down\n1 +Down\n1 +Right\n1 +Right\n"
       "1 +Escape\n25 X K Left\n1 +Escape\n1 +Up\n2\n1 +Return\n10 @200,300\n"},
      // What the window tells the game directly: the focus going, a seat's pad coming out and going in.
      {"FocusAndPadSeats", "--seed 4 --fight Glaid,Rak",
       "10 H\n1 unfocus\n5\n1 +Escape\n10 X\n1 seat1-filled\n5 X\n1 seat1-emptied\n8\n1 seat1-filled\n"
       "1 +Escape\n20 H X\n1 seat2-filled seat1-emptied\n6\n"},
  };
  static const char* kPairings[] = {"Rumble,Rumble", "Rumble,Rak",   "Rumble,Glaid", "Rak,Rumble", "Rak,Rak",
                                    "Rak,Glaid",     "Glaid,Rumble", "Glaid,Rak",    "Glaid,Glaid"};
  static std::vector<std::string> args;  // kept alive for the table's pointers
  if (args.empty())
    for (const char* p : kPairings)
      for (const char* second : {"", " --second"}) args.push_back(std::string("--seed 7 --fight ") + p + second);
  for (const std::string& a : args)
    all.push_back({a.c_str(), a.c_str(), "10 H\n30 F X\n12 T X\n40 H Left\n60 X K\n5 T Up\n70 X\n100 X H Right\n"});
  // Matches: their options travel in the header, and the rounds, the pauses between them and the clock
  // play back alike.
  static std::string rounds_script;
  if (rounds_script.empty())
    for (int k = 0; k < 60; ++k) rounds_script += "10 H\n30 X\n";
  all.push_back({"BestOfThreeOnTheClockAgainstTheHardComputer",
                 "--seed 8 --fight Rumble,Glaid --rounds 3 --clock 60 --computer hard", rounds_script.c_str()});
  all.push_back({"BestOfFiveBetweenTwoPlayers", "--seed 2 --fight Rak,Rumble --second --rounds 5",
                 "20 H\n400 X Left\n300 X K\n400 H X\n400 K Left\n"});
  return all;
}

class ReplayRoundTrip : public SimDir, public ::testing::WithParamInterface<Session> {};

// Record a scripted session, play the replay back headless: trace and output byte for byte the same.
TEST_P(ReplayRoundTrip, PlaysBackByteForByte) {
  const Session& s = GetParam();
  const Result recorded = run_sim(dir, std::string(s.args) + " --record run.replay --trace first.jsonl", s.script);
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const std::string replay = slurp(dir / "run.replay");
  ASSERT_EQ(replay.rfind("#! brakmor replay 1\n#! --seed ", 0), 0u) << replay;
  // Taps are written as taps, and a key named by the keyboard as the game key it drove.
  if (std::string_view(s.script).find('+') != std::string_view::npos) {
    EXPECT_NE(replay.find(" +"), std::string::npos) << replay;
  }
  EXPECT_EQ(replay.find("key:"), std::string::npos) << replay;
  for (const char* option : {"--rounds", "--clock", "--computer"}) {
    if (std::string_view(s.args).find(option) != std::string_view::npos) {
      EXPECT_NE(replay.substr(0, replay.find('\n', 20)).find(option), std::string::npos) << replay.substr(0, 100);
    }
  }

  const Result played = run_sim(dir, "--replay run.replay --trace second.jsonl", "");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.out, recorded.out);
  const std::string first = slurp(dir / "first.jsonl");
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(slurp(dir / "second.jsonl"), first);

  // A replay is a script as well: run as one, with its own options, it gives the same run.
  const std::string options =
      replay.substr(replay.find('\n') + 4, replay.find('\n', replay.find('\n') + 1) - replay.find('\n') - 4);
  const Result as_script = run_sim(dir, options + " --trace third.jsonl", replay);
  ASSERT_EQ(as_script.status, 0) << as_script.err;
  EXPECT_EQ(slurp(dir / "third.jsonl"), first);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ReplayRoundTrip, ::testing::ValuesIn(sessions()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

struct BadReplay {
  const char* name;
  const char* text;
  const char* error;  // the whole first line of standard error
};

class BrokenReplay : public SimDir, public ::testing::WithParamInterface<BadReplay> {};

TEST_P(BrokenReplay, StopsWithFileLineAndReason) {
  std::ofstream(dir / "bad.replay") << GetParam().text;
  const Result r = run_sim(dir, "--replay bad.replay --trace trace.jsonl", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, std::string(GetParam().error) + "\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "written.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenReplay,
    ::testing::Values(
        BadReplay{"NoHeader", "1 H\n", "bad.replay:1: not a replay: the first line must be '#! brakmor replay 1'"},
        BadReplay{"NewerFormat", "#! brakmor replay 2\n#! --seed 1\n1 H\n",
                  "bad.replay:1: replay format 2 is newer than this game reads (1)"},
        BadReplay{"UnknownFighter", "#! brakmor replay 1\n#! --seed 1 --fight Rak,Zorg\n1 H\n",
                  "bad.replay:2: unknown fighter 'Zorg' (Rumble, Rak or Glaid)"},
        BadReplay{"WritesNothing", "#! brakmor replay 1\n#! --seed 1 --trace written.txt\n1 H\n",
                  "bad.replay:2: a replay may only set --seed, --size, --fight, --second, --rounds, --clock and "
                  "--computer, not '--trace'"},
        BadReplay{"BadRounds", "#! brakmor replay 1\n#! --seed 1 --rounds 4\n1 H\n",
                  "bad.replay:2: --rounds must be 1, 3 or 5, not '4'"},
        BadReplay{"BadComputer", "#! brakmor replay 1\n#! --seed 1 --computer \x1b[31m\n1 H\n",
                  "bad.replay:2: --computer must be easy, normal or hard, not '\\x1b[31m'"},
        BadReplay{"BadDirective", "#! brakmor replay 1\n#! --seed 1\n3 H\n2 Jump\n",
                  "bad.replay:4: unknown word 'Jump'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the game in `dir` with no display: a window it tried to open would fail the run.
Result run_game(const std::filesystem::path& dir, const std::string& args) {
  const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY SDL_VIDEODRIVER=x11 '" BRAKMOR_GAME "' " +
                              args + " > out.txt 2> err.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
}

// The window reads a replay with the runner's own reader, and refuses a bad one the same way, before it
// opens.
TEST_P(BrokenReplay, StopsTheWindowTooBeforeItOpens) {
  std::ofstream(dir / "bad.replay") << GetParam().text;
  const Result r = run_game(dir, "--replay bad.replay");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, std::string(GetParam().error) + "\n");
  EXPECT_EQ(r.out, "");
}

// What only the runner can play: pads pressed by button. A key SDL does not know is refused up front.
TEST_F(SimDir, TheWindowRefusesWhatItCannotPlay) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"#! brakmor replay 1\n#! --seed 1\n2 H\n1 plug1\n3 p1:a\n",
       "bad.replay:4: pads by button play back only in brakmor-sim\n"},
      {"#! brakmor replay 1\n#! --seed 1\n2 H\n1 key:NoSuchKey\n", "bad.replay:4: unknown key 'NoSuchKey'\n"},
      {"", "bad.replay:1: not a replay: the first line must be '#! brakmor replay 1'\n"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir / "bad.replay") << c.text;
    const Result r = run_game(dir, "--replay bad.replay");
    EXPECT_EQ(r.status, 2) << c.text;
    EXPECT_EQ(r.err, c.error);
  }
  const Result missing = run_game(dir, "--replay no-such.replay");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "no-such.replay: no such file\n");
  const Result unwritable = run_game(dir, "--record no-such-folder/session.replay");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_EQ(unwritable.err, "brakmor: cannot write the replay to no-such-folder/session.replay\n");
  const Result both = run_game(dir, "--record a.replay --replay b.replay");
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err.substr(0, both.err.find('\n')), "brakmor: one option at a time");
}

TEST_F(SimDir, SynctestLeavesTheRunAsItWasAndRefusesBadDepths) {
  const std::string script = slurp(std::string(BRAKMOR_GOLDEN) + "/vs_computer.script");
  const Result plain = run_sim(dir, "--seed 13 --trace plain.jsonl", script);
  const Result checked = run_sim(dir, "--seed 13 --synctest 7 --trace checked.jsonl", script);
  ASSERT_EQ(checked.status, 0) << checked.err;
  EXPECT_EQ(checked.out, plain.out);
  EXPECT_EQ(slurp(dir / "checked.jsonl"), slurp(dir / "plain.jsonl"));
  for (const char* depth : {"0", "21", "x"}) {
    const Result bad = run_sim(dir, std::string("--synctest ") + depth, "1\n");
    EXPECT_EQ(bad.status, 2) << depth;
  }
}

}  // namespace
}  // namespace brakmor::test
