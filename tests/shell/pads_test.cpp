// Pads through the runner: SDL's virtual game controllers, found, seated and read by the game's own
// controller path, must reach the fighters exactly as the keys they stand for.
#include <string>
#include <vector>

#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using Trace = std::vector<nlohmann::json>;

class PadRun : public SimDir {
 protected:
  Trace run(const std::string& args, const std::string& script) {
    const Result r = run_sim(dir, args + " --trace trace.jsonl", script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A pad coming in or going out is an input of its own, which the checksum covers and the keys
    // never have: the runs are compared on the game's fields.
    Trace t = trace();
    for (auto& tick : t) tick.erase("checksum");
    return t;
  }
};

struct PadAgainstKey {
  const char* name;
  const char* args;
  const char* pad_line;  // held by pad N (with its plug line before)
  const char* key_line;  // the same ticks with the keys it stands for
};

// Long enough for every input to show in the fighters' fields: walks move x, jumps y, attacks the frames
// and the strikes.
const PadAgainstKey kPadAgainstKey[] = {
    {"RightIsH", "--fight Rak,Glaid", "p1:right", "H"},
    {"LeftIsF", "--fight Rak,Glaid", "p1:left", "F"},
    {"UpIsT", "--fight Rak,Glaid", "p1:up", "T"},
    {"BIsT", "--fight Rak,Glaid", "p1:b", "T"},
    {"AIsX", "--fight Rak,Glaid", "p1:a", "X"},
    {"XIsX", "--fight Rumble,Glaid", "p1:x", "X"},
    {"WalkAndStrike", "--fight Glaid,Rak", "p1:right p1:a", "H X"},
    {"SecondSeatLeftIsLeft", "--fight Rak,Glaid --second", "p2:left", "Left"},
    {"SecondSeatBIsUp", "--fight Rak,Rumble --second", "p2:b", "Up"},
    {"SecondSeatAIsK", "--fight Rak,Glaid --second", "p2:a p2:left", "K Left"},
    {"BothSeats", "--fight Rak,Glaid --second", "p1:right p1:a p2:left p2:x", "H X Left K"},
};

class PadButtons : public PadRun, public ::testing::WithParamInterface<PadAgainstKey> {};

TEST_P(PadButtons, ReachTheFightersAsTheirKeysDo) {
  const PadAgainstKey& c = GetParam();
  // Both pads are plugged in (pad 1 takes player one's seat, pad 2 the second player's); only the
  // buttons differ from the keys.
  const std::string by_pad = std::string("1 plug1 plug2\n30 ") + c.pad_line + "\n40\n20 " + c.pad_line + "\n";
  const std::string by_key = std::string("1\n30 ") + c.key_line + "\n40\n20 " + c.key_line + "\n";
  const Trace pad = run(c.args, by_pad);
  const Trace key = run(c.args, by_key);
  ASSERT_EQ(pad.size(), 91u);
  EXPECT_EQ(pad, key);
  // Not a run in which nothing happened: the inputs moved or struck someone.
  EXPECT_NE(pad.back()["p1"], pad.front()["p1"]);
}

INSTANTIATE_TEST_SUITE_P(Fight, PadButtons, ::testing::ValuesIn(kPadAgainstKey),
                         [](const auto& info) { return std::string(info.param.name); });

// The menus by pad: d-pad moves the highlight, A chooses, as Down and Return do.
TEST_F(PadRun, APadPluggedDuringTheMenuDrivesTheMenusToAFight) {
  const Trace pad =
      run("", "3\n1 plug1\n2\n1 p1:a\n1\n1 p1:down\n1\n1 p1:left\n1\n1 p1:down\n1\n1 p1:down\n1\n1 p1:a\n5\n");
  const Trace key = run("", "3\n1\n2\n1 Return\n1\n1 Down\n1\n1 Left\n1\n1 Down\n1\n1 Down\n1\n1 Return\n5\n");
  EXPECT_EQ(pad, key);
  ASSERT_EQ(pad.size(), 22u);
  EXPECT_EQ(pad[6]["current"], 2);
  EXPECT_EQ(pad[15]["highlight"], "START");
  EXPECT_EQ(pad.back()["current"], 1);
  EXPECT_EQ(pad.back()["p2"]["name"], "Rumble");  // the opponent's kind changed by d-pad left
}

// A pad's Y on the selection does what Tab does: the keys go to the match's options, where the d-pad
// walks and steps them, and back out to START.
TEST_F(PadRun, YOnTheSelectionLeadsToTheMatchOptionsAsTabDoes) {
  const Trace pad = run("", "1 plug1\n1 p1:a\n2\n1 p1:y\n1\n1 p1:right\n1\n1 p1:down\n1\n1 p1:y\n1\n1 p1:a\n3\n");
  const Trace key = run("", "1\n1 Return\n2\n1 Tab\n1\n1 Right\n1\n1 Down\n1\n1 Tab\n1\n1 Return\n3\n");
  EXPECT_EQ(pad, key);
  ASSERT_EQ(pad.size(), 16u);
  EXPECT_EQ(pad[4]["highlight"], "rounds");
  EXPECT_EQ(pad[8]["highlight"], "clock");
  EXPECT_EQ(pad[10]["highlight"], "START");
  EXPECT_EQ(pad.back()["current"], 1);
  EXPECT_EQ(pad.back()["wins"], nlohmann::json::array({0, 0}));  // a best of 3 under way
}

// Seats: pad 1 unplugged from player one's seat, pad 2 keeps the second; pad 1 back takes the free seat.
TEST_F(PadRun, UnpluggedMidFightReleasesThePlayerAndPausesUntilItIsBack) {
  const Trace t =
      run("--fight Rak,Glaid --second",
          "1 plug1 plug2\n10 p1:right p2:left\n1 unplug1 p2:left\n20 p2:left\n1 plug1 p1:right\n5 p1:right\n");
  ASSERT_EQ(t.size(), 38u);
  EXPECT_FALSE(t[10]["paused"]);
  const int x_before = t[10]["p1"]["x"];
  EXPECT_GT(x_before, 0);
  for (int i = 11; i <= 31; ++i) {
    EXPECT_TRUE(t[i]["paused"]) << "tick " << i + 1;
    EXPECT_EQ(t[i]["p1"], t[10]["p1"]) << "tick " << i + 1;
    EXPECT_EQ(t[i]["p2"], t[10]["p2"]) << "tick " << i + 1;
  }
  // The fight goes on from the tick after the pad came back, and the pad walks player one again.
  EXPECT_FALSE(t[32]["paused"]);
  EXPECT_GT(t[37]["p1"]["x"].get<int>(), x_before);
  EXPECT_EQ(t[37]["p2"]["x"], t[10]["p2"]["x"]);  // pad 2 lets go after its lines
}

TEST_F(PadRun, AnUnpluggedPadReleasesItsKeysInTheMenus) {
  // Pad 2 pluged and unplugged on the main menu: no pause, no fight, nothing held afterwards. The first
  // Down shows the arrow on the first entry, the second moves it to Settings.
  const Trace t = run("", "1 plug2\n1 p2:down\n1\n1 p2:down\n1 unplug2\n3\n1 Return\n2\n");
  ASSERT_EQ(t.size(), 11u);
  EXPECT_EQ(t[1]["highlight"], "Begin the fight");
  EXPECT_EQ(t[3]["highlight"], "Settings");
  EXPECT_EQ(t.back()["current"], 4);
}

TEST_F(PadRun, StartPausesAndResumesLikeEscape) {
  const std::string moves = "20 H X\n";
  const Trace pad = run("--fight Rak,Glaid", "1 plug1\n" + moves + "1 p1:start\n10\n1 p1:start\n" + moves);
  const Trace key = run("--fight Rak,Glaid", "1\n" + moves + "1 Escape\n10\n1 Escape\n" + moves);
  EXPECT_EQ(pad, key);
  ASSERT_EQ(pad.size(), 53u);
  EXPECT_TRUE(pad[21]["paused"] && pad[31]["paused"]);
  EXPECT_FALSE(pad[32]["paused"]);
}

// The pad walks the pause menu's new entries as the keys do: down to Fullscreen and Volume, left on
// Volume and A there, which chooses nothing; the same run by keys gives the same trace.
TEST_F(PadRun, ThePadWorksThePausesFullscreenAndVolumeAsTheKeysDo) {
  const Trace pad = run("--fight Rak,Glaid",
                        "1 plug1\n3\n1 p1:start\n1\n1 p1:down\n1\n1 p1:down\n1\n1 p1:a\n1\n1 p1:down\n1\n"
                        "1 p1:left\n1\n1 p1:a\n2\n");
  const Trace key = run("--fight Rak,Glaid",
                        "1\n3\n1 Escape\n1\n1 Down\n1\n1 Down\n1\n1 Return\n1\n1 Down\n1\n"
                        "1 Left\n1\n1 Return\n2\n");
  EXPECT_EQ(pad, key);
  ASSERT_EQ(pad.size(), 19u);
  EXPECT_EQ(pad[8]["highlight"], "Fullscreen");
  EXPECT_EQ(pad[12]["highlight"], "Volume");
  for (std::size_t i = 4; i < pad.size(); ++i) EXPECT_TRUE(pad[i]["paused"]) << "tick " << i + 1;
}

struct BadPadLine {
  const char* script;
  const char* error;
};

class BadPadScripts : public PadRun, public ::testing::WithParamInterface<BadPadLine> {};

TEST_P(BadPadScripts, StopTheRunnerBeforeAnyTick) {
  const Result r = run_sim(dir, "--trace trace.jsonl", GetParam().script);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, GetParam().error);
  EXPECT_TRUE(trace().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Words, BadPadScripts,
    ::testing::Values(BadPadLine{"1 p1:a\n", "script:1: pad 1 is not plugged in\n"},
                      BadPadLine{"1 plug1\n1 plug1\n", "script:2: pad 1 is already plugged in\n"},
                      BadPadLine{"1 unplug2\n", "script:1: pad 2 is not plugged in\n"},
                      BadPadLine{"1 plug1\n1 unplug1 p1:a\n", "script:2: pad 1 is not plugged in\n"},
                      BadPadLine{"1 plug3\n", "script:1: pads are numbered 1 and 2, not 'plug3'\n"},
                      BadPadLine{"1 plug1\n1 p1:z\n",
                                 "script:2: unknown pad button in 'p1:z' (up down left right a b x y start back)\n"},
                      BadPadLine{"1 plug1 unplug1\n", "script:1: pad 1 cannot be plugged and unplugged at once\n"}));

}  // namespace
}  // namespace brakmor::test
