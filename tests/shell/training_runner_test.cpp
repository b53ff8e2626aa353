// Training through the runner: its start, the script's words for it, the trace's account of it, the
// journey to it from the main menu by keys, and what it shows over the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/input_delay.h"
#include "igra/command_line.h"
#include "platform/picture.h"
#include "roster/roster.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using Trace = std::vector<nlohmann::json>;
constexpr int kTrainingScreen = 9;

class TrainingRun : public SimDir {
 protected:
  Trace run(const std::string& args, const std::string& script) {
    const Result r = run_sim(dir, args + " --trace trace.jsonl", script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    out = r.out;
    return trace();
  }
  std::string out;
};

// The trace's "training" object is there on every tick of a training fight, and on no tick of a plain fight.
TEST_F(TrainingRun, TheTraceCarriesTrainingOnTrainingTicksOnly) {
  const Trace plain = run("--fight Rak,Glaid", "20 H\n");
  ASSERT_EQ(plain.size(), 20u);
  for (const auto& tick : plain) EXPECT_FALSE(tick.contains("training")) << tick["tick"];

  const Trace t = run("--fight Rak,Glaid --training", "5\n1 dummy:walk\n10\n1 dummy:jumpattack\n5\n");
  ASSERT_EQ(t.size(), 22u);
  for (const auto& tick : t) {
    ASSERT_TRUE(tick.contains("training")) << tick["tick"];
    EXPECT_EQ(tick["current"], kTrainingScreen);
    EXPECT_EQ(tick["training"]["recording"], false);
    EXPECT_EQ(tick["training"]["rewind"], 0);
    EXPECT_EQ(tick["music"], "fight");
  }
  EXPECT_EQ(t[4]["training"]["dummy"], "stand");
  EXPECT_EQ(t[5]["training"]["dummy"], "walk");
  EXPECT_EQ(t[16]["training"]["dummy"], "jumpattack");
  // Standing, the dummy stays where it started; walking, it comes towards player one on its left.
  EXPECT_EQ(t[4]["p2"]["x"], t[0]["p2"]["x"]);
  EXPECT_LT(t[15]["p2"]["x"].get<int>(), t[4]["p2"]["x"].get<int>());
  EXPECT_EQ(t[0]["p1"]["name"], "Rak");
  EXPECT_EQ(t[0]["p2"]["name"], "Glaid");
  EXPECT_EQ(t[0]["p2"]["is_II"], false);
}

// What the player does while recording, the dummy does again in playback: from the same start, its
// place, height and frame go tick by tick as they went while it was recorded.
TEST_F(TrainingRun, PlaybackMovesTheDummyAsTheRecordingDid) {
  const std::string driven = "6 F\n3 F T\n5 T\n4\n6 X\n5 H\n3 F X\n";  // 32 ticks
  const Trace t = run("--fight Rumble,Rak --training", "1 record\n" + driven + "1 record\n1 reset\n40\n");
  ASSERT_EQ(t.size(), 1u + 32 + 1 + 1 + 40);
  // The tick of the first `record` already takes the player's keys (none) for the dummy.
  for (int k = 0; k <= 32; ++k) EXPECT_EQ(t[k]["training"]["recording"], true) << "tick " << k + 1;
  EXPECT_EQ(t[33]["training"]["recording"], false);
  EXPECT_EQ(t[33]["training"]["dummy"], "playback");
  // While recording, player one stands where it started: the keys drove the dummy.
  for (int k = 0; k <= 32; ++k) EXPECT_EQ(t[k]["p1"]["x"], 0) << "tick " << k + 1;
  // The tick that stops the recording already plays its first tick; the reset tick puts both back and
  // plays it again from the start places, as the recording's first tick began from them.
  EXPECT_EQ(t[34]["p1"]["x"], 0);
  const auto& start = t[0]["p2"];
  bool moved = false;
  for (std::size_t k = 0; k <= 32; ++k) {
    const auto& recorded = t[k]["p2"];
    const auto& played = t[34 + k]["p2"];
    SCOPED_TRACE("tick " + std::to_string(k + 1) + " of the recording");
    ASSERT_EQ(played["x"], recorded["x"]);
    ASSERT_EQ(played["y"], recorded["y"]);
    ASSERT_EQ(played["frame"], recorded["frame"]);
    ASSERT_EQ(played["right"], recorded["right"]);
    moved = moved || played["x"] != start["x"] || played["y"] != start["y"];
  }
  EXPECT_TRUE(moved) << "the dummy never moved: the check above proves nothing";
}

// Reset puts both fighters at their start places with full health, the dummy showing the frame it showed
// when the training began.
TEST_F(TrainingRun, ResetPutsBothBack) {
  // Rak walks to 150 px of the standing dummy, where his claw lands, and strikes.
  const Trace t = run("--fight Rak,Rak --training", "26 H\n10 X\n1 reset\n");
  ASSERT_EQ(t.size(), 37u);
  const auto& before = t[t.size() - 2];
  const auto& after = t.back();
  EXPECT_GT(before["p1"]["x"].get<int>(), 0);
  EXPECT_LT(before["p2"]["health"].get<int>(), 100) << "the strikes never landed";
  EXPECT_NE(before["p2"]["frame"], t[0]["p2"]["frame"]);
  EXPECT_EQ(after["p1"]["x"], 0);
  EXPECT_EQ(after["p2"]["x"], 1200 - 400);
  EXPECT_EQ(after["p1"]["health"], 100);
  EXPECT_EQ(after["p2"]["health"], 100);
  EXPECT_EQ(after["p2"]["frame"], t[0]["p2"]["frame"]);
}

// From the main menu by keys: Right twice (the first shows the arrow) reaches Training, Return opens its
// selection, START its fight; the Dummy key steps the mode, and the pause's Quit leaves for the main menu.
TEST_F(TrainingRun, FromTheMainMenuByKeysAndOutThroughThePause) {
  const Trace t = run("",
                      "2\n"
                      "1 Right\n1\n1 Right\n1\n"                     // the arrow, then across to Training
                      "1 Return\n1\n"                                // its selection
                      "1 Down\n1\n1 Down\n1\n1 Down\n1\n1 Return\n"  // START
                      "5\n1 dummy\n5\n"                              // the dummy walks
                      "1 Escape\n3\n1 Up\n3\n1 Return\n3\n");        // Quit to main menu
  ASSERT_EQ(t.size(), 38u);
  EXPECT_EQ(t[4]["highlight"], "Training");
  EXPECT_EQ(t[6]["current"], kTrainingScreen);
  EXPECT_FALSE(t[6].contains("training")) << "the selection is no training fight yet";
  EXPECT_EQ(t[13]["highlight"], "START");
  EXPECT_EQ(t[14]["current"], kTrainingScreen);
  ASSERT_TRUE(t[14].contains("training"));
  EXPECT_EQ(t[14]["p1"]["name"], "Rak");
  EXPECT_EQ(t[14]["p2"]["name"], "Glaid");
  EXPECT_EQ(t[19]["training"]["dummy"], "stand");
  EXPECT_EQ(t[20]["training"]["dummy"], "walk");
  EXPECT_EQ(t[26]["paused"], true);
  EXPECT_EQ(t[33]["highlight"], "Quit to main menu");
  EXPECT_EQ(t[34]["current"], 0);
  EXPECT_FALSE(t[34].contains("training"));
  EXPECT_EQ(t.back()["current"], 0);
}

// A training run is a replay like any other, and it can be rolled back: its --record plays back with
// --replay to the same trace, and --synctest re-runs every tick to the same checksum, through the modes,
// a recording, its playback and a reset.
TEST_F(TrainingRun, ARecordedTrainingReplaysAndRollsBackToTheSameTrace) {
  const std::string script =
      "5\n1 dummy:computer\n60 H X\n1 record\n20 F T\n10 X\n1 record\n60\n1 reset\n1 dummy:jumpattack\n"
      "40 H\n1 +dummy\n30 X\n";
  const Trace straight = run("--fight Rak,Glaid --training --record training.replay", script);
  ASSERT_EQ(straight.size(), 231u);
  const std::string replay = slurp(dir / "training.replay");
  EXPECT_NE(replay.find("#! --seed 1 --size 1200x800 --fight Rak,Glaid --training\n"), std::string::npos) << replay;
  EXPECT_NE(replay.find(" dummy:computer\n"), std::string::npos) << replay;
  EXPECT_EQ(straight.back()["training"]["dummy"], "computer");  // jumpattack stepped on once
  const Trace replayed = run("--replay training.replay", "");
  const Trace rolled = run("--fight Rak,Glaid --training --synctest 7", script);
  ASSERT_EQ(replayed.size(), straight.size());
  ASSERT_EQ(rolled.size(), straight.size());
  for (std::size_t i = 0; i < straight.size(); ++i) {
    ASSERT_EQ(replayed[i], straight[i]) << "tick " << i + 1;
    ASSERT_EQ(rolled[i], straight[i]) << "tick " << i + 1;
  }
}

// A bad mode word stops the script before any tick, naming the modes; --training has no place online.
TEST_F(TrainingRun, BadTrainingWordsAreRefused) {
  const Result word = run_sim(dir, "--fight Rak,Rak --training", "3\n1 dummy:sit\n");
  EXPECT_EQ(word.status, 2);
  EXPECT_EQ(word.err,
            "script:2: unknown dummy mode in 'dummy:sit' (stand walk jump attack jumpattack computer second "
            "playback)\n");
  const Result online = run_sim(dir, "--host 0 --training", "1\n");
  EXPECT_EQ(online.status, 2);
  EXPECT_EQ(online.err.substr(0, online.err.find('\n') + 1),
            "brakmor-sim: training is played alone: no --training with --host or --join\n");
}

// The dummy's mode is written over the fight, between the health bars, and changes there alone; while
// recording, a red bar under it shows the time left, shorter as the recording goes on.
TEST_F(TrainingRun, TheModeAndTheRecordingBarShowOverTheFight) {
  // "second" with no second player's key held moves the dummy no more than "stand": only the words differ.
  run("--fight Rak,Glaid --training --shot 10:stand.png", "10\n");
  run("--fight Rak,Glaid --training --shot 10:second.png", "9\n1 dummy:second\n");
  run("--fight Rak,Glaid --training --shot 10:early.png --shot 60:late.png", "1 record\n59\n");
  const Picture stand = load_picture((dir / "stand.png").string());
  const Picture second = load_picture((dir / "second.png").string());
  int in_band = 0, outside = 0;
  for (int y = 0; y < stand.height(); ++y)
    for (int x = 0; x < stand.width(); ++x)
      if (stand.pixel(x, y) != second.pixel(x, y)) ++(y >= 45 && y < 90 && x > 400 && x < 800 ? in_band : outside);
  EXPECT_GT(in_band, 100) << "the mode's words did not change";
  EXPECT_EQ(outside, 0);

  // The bar: red pixels in its row, fewer as time runs out.
  const auto red_in_bar = [](const Picture& p) {
    int red = 0;
    for (int y = 160; y < 180; ++y)
      for (int x = 380; x < 820; ++x) {
        const std::uint32_t c = p.pixel(x, y);
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        red += r > 180 && g < 80 && b < 80;
      }
    return red;
  };
  const Picture early = load_picture((dir / "early.png").string());
  const Picture late = load_picture((dir / "late.png").string());
  EXPECT_EQ(red_in_bar(stand), 0);
  // 10 of 200 ticks gone: 380 of 400 px; 60 gone: 280 px; each 20 px high.
  EXPECT_NEAR(red_in_bar(early), 380 * 20, 400);
  EXPECT_NEAR(red_in_bar(late), 280 * 20, 400);
}

// The game's command line on `args`, as one line for the failure messages.
std::string command_line_of(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += a + " ";
  return line;
}

// Parses `args`. With `refused` set, expects exactly that refusal and gives nothing; else the options.
std::optional<GameOptions> parse_unless_refused(const std::vector<std::string>& args, const char* refused) {
  if (!refused) return parse_command_line(args);
  try {
    parse_command_line(args);
    ADD_FAILURE() << "taken";
  } catch (const GameUsageError& e) {
    EXPECT_EQ(std::string(e.what()), refused);
  }
  return std::nullopt;
}

// A training session of 300 ticks, one script line a tick, that goes through the dummy's modes (the
// computer's, which draws on the dice, among them), a recording and its playback, and a reset.
std::vector<std::string> varied_training() {
  std::vector<std::string> ticks;
  const auto add = [&](int count, const std::string& words) { ticks.insert(ticks.end(), count, words); };
  add(5, "");
  add(1, "dummy:computer");
  add(60, "H X");
  add(1, "record");
  add(20, "F T");
  add(10, "X");
  add(1, "record");  // tick 98: the dummy plays the recording back from here
  add(60, "");
  add(1, "reset");  // tick 159
  add(1, "dummy:jumpattack");
  add(40, "H");
  add(1, "dummy:walk");  // tick 201
  add(49, "F");
  add(50, "H T");
  return ticks;
}

// Ticks `from` to `to` (1-based, both included) of a script made tick by tick.
std::string script_of(const std::vector<std::string>& ticks, std::size_t from, std::size_t to) {
  std::string script;
  for (std::size_t t = from; t <= to && t <= ticks.size(); ++t) script += "1 " + ticks[t - 1] + "\n";
  return script;
}

nlohmann::json without(nlohmann::json line, std::initializer_list<const char*> fields) {
  for (const char* f : fields) line.erase(f);
  return line;
}

// Held, the rewind key walks the fight back a tick a tick, up to 200 ticks (10 s) or to the first tick,
// and shows the state it reaches as it was; let go, play goes on from there: the same keys again give the
// same ticks, checksums and all, whatever the rewind went back across.
TEST_F(TrainingRun, RewindWalksBackAndPlayGoesOnFromThere) {
  struct Case {
    const char* what;
    std::size_t played;  // ticks played before the rewind key goes down
    std::size_t held;    // ticks it is held
    std::size_t back;    // ticks back it reaches
  };
  const Case cases[] = {
      {"one tick back", 50, 1, 1},
      {"back into a recording, across its stop", 130, 40, 40},
      {"back across a reset and two changes of the dummy's mode", 215, 70, 70},
      {"further than ten seconds stops at the oldest kept tick", 300, 250, 200},
      {"further than the fight has run stops at its first tick", 20, 40, 19},
  };
  const std::vector<std::string> ticks = varied_training();
  const std::string args = "--fight Rak,Glaid --training";
  const Trace original = run(args, script_of(ticks, 1, ticks.size()));
  ASSERT_EQ(original.size(), ticks.size());
  std::size_t sounds_walked_over = 0;  // started on the way forward, in ticks a rewind walked back over
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t shown = c.played - c.back;  // the tick whose state the rewind reaches
    for (std::size_t k = shown; k < c.played; ++k) sounds_walked_over += original[k]["sounds"].size();
    const std::size_t again = std::min<std::size_t>(40, ticks.size() - shown);
    const Trace t = run(args, script_of(ticks, 1, c.played) + std::to_string(c.held) + " rewind\n" +
                                  script_of(ticks, shown + 1, shown + again));
    ASSERT_EQ(t.size(), c.played + c.held + again);
    for (std::size_t k = 0; k < c.played; ++k) ASSERT_EQ(t[k], original[k]) << "tick " << k + 1;
    for (std::size_t h = 1; h <= c.held; ++h) {
      const auto& tick = t[c.played + h - 1];
      ASSERT_EQ(tick["training"]["rewind"], std::min(h, c.back)) << "rewind tick " << h;
      ASSERT_EQ(tick["sounds"], nlohmann::json::array()) << "rewind tick " << h << ": no sound starts";
    }
    // The last tick of the rewind shows the fight as it stood after tick `shown`.
    const auto& reached = t[c.played + c.held - 1];
    const auto& then = original[shown - 1];
    for (const char* field : {"p1", "p2", "bg_x", "music", "paused"}) EXPECT_EQ(reached[field], then[field]) << field;
    EXPECT_EQ(reached["training"]["dummy"], then["training"]["dummy"]);
    EXPECT_EQ(reached["training"]["recording"], then["training"]["recording"]);
    EXPECT_NE(without(reached, {"tick", "training", "sounds", "checksum", "out"}),
              without(original[c.played - 1], {"tick", "training", "sounds", "checksum", "out"}))
        << "the fight looks as it did before the rewind: the checks above prove nothing";
    // Played on with the keys that followed tick `shown`, every tick is as it was. The first one's checksum
    // alone differs: it holds the keys of the tick before, and that one held the rewind key.
    for (std::size_t j = 0; j < again; ++j) {
      const auto& now = t[c.played + c.held + j];
      const auto& was = original[shown + j];
      SCOPED_TRACE("tick " + std::to_string(j + 1) + " after letting go");
      if (j == 0)
        ASSERT_EQ(without(now, {"tick", "checksum"}), without(was, {"tick", "checksum"}));
      else
        ASSERT_EQ(without(now, {"tick"}), without(was, {"tick"}));
    }
  }
  EXPECT_GT(sounds_walked_over, 0u) << "no tick walked back over had a sound: the silence proves nothing";
}

// The frame shown after rewinding K ticks is the frame that was shown K ticks before the rewind began,
// pixel for pixel: the hint of the fight's first seconds and a strike, the recording's bar, the playback.
TEST_F(TrainingRun, TheFrameRewoundToIsTheFrameShownThen) {
  struct Case {
    const char* what;
    std::size_t played, back;
  };
  const Case cases[] = {
      {"the hint and Rak's strikes", 50, 12},
      {"the recording's bar", 130, 40},
      {"the playback after a reset", 215, 20},
  };
  const std::vector<std::string> ticks = varied_training();
  const std::string args = "--fight Rak,Glaid --training";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t shown = c.played - c.back;
    run(args + " --shot " + std::to_string(shown) + ":then.png --shot " + std::to_string(c.played) + ":newest.png",
        script_of(ticks, 1, c.played));
    run(args + " --shot " + std::to_string(c.played + c.back) + ":rewound.png",
        script_of(ticks, 1, c.played) + std::to_string(c.back) + " rewind\n");
    const Picture then = load_picture((dir / "then.png").string());
    const Picture newest = load_picture((dir / "newest.png").string());
    const Picture rewound = load_picture((dir / "rewound.png").string());
    ASSERT_EQ(rewound.width(), then.width());
    ASSERT_EQ(rewound.height(), then.height());
    int differing = 0, from_newest = 0;
    for (int y = 0; y < then.height(); ++y)
      for (int x = 0; x < then.width(); ++x) {
        differing += rewound.pixel(x, y) != then.pixel(x, y);
        from_newest += newest.pixel(x, y) != then.pixel(x, y);
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(from_newest, 1000) << "the newest frame looks like the one rewound to: the check proves nothing";
  }
}

// A session with rewinds is a replay like any other and rolls back as any: its --record replays to the
// same trace, and --synctest re-runs every tick, rewinding ones included, to the same checksums.
TEST_F(TrainingRun, ARewoundTrainingReplaysAndRollsBackToTheSameTrace) {
  const std::vector<std::string> ticks = varied_training();
  const std::string script = script_of(ticks, 1, 120) + "30 rewind\n" + script_of(ticks, 90, 180) +
                             "3 rewind\n1\n1 rewind\n" + script_of(ticks, 180, 230) + "250 rewind\n20 H X\n";
  const Trace straight = run("--fight Rak,Glaid --training --record rewound.replay", script);
  ASSERT_EQ(straight.size(), 120u + 30 + 91 + 5 + 51 + 250 + 20);
  EXPECT_NE(slurp(dir / "rewound.replay").find(" rewind\n"), std::string::npos);
  const Trace replayed = run("--replay rewound.replay", "");
  const Trace rolled = run("--fight Rak,Glaid --training --synctest 20", script);
  ASSERT_EQ(replayed.size(), straight.size());
  ASSERT_EQ(rolled.size(), straight.size());
  int rewinding = 0;
  for (std::size_t i = 0; i < straight.size(); ++i) {
    ASSERT_EQ(replayed[i], straight[i]) << "tick " << i + 1;
    ASSERT_EQ(rolled[i], straight[i]) << "tick " << i + 1;
    rewinding += straight[i]["training"]["rewind"] != 0;
  }
  EXPECT_GT(rewinding, 250);
}

// The game's --training: alone it opens training's selection, with a pairing its fight; it goes with the
// match's options and --record, and with no other run. A bad pairing is named with the kinds there are.
TEST(GameCommandLine, TrainingTakesAnOptionalPairing) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::pair<int, int>> fight;
    const char* refused;  // nullptr: taken
  };
  const Case cases[] = {
      {{"--training"}, std::nullopt, nullptr},
      {{"--training", "Rak,Glaid"}, std::pair{kRosterRak, kRosterGlaid}, nullptr},
      {{"--training", "Glaid,Rumble", "--rounds", "3"}, std::pair{kRosterGlaid, kRosterRumble}, nullptr},
      {{"--record", "x.replay", "--training", "Rumble,Rumble"}, std::pair{kRosterRumble, kRosterRumble}, nullptr},
      {{"--training", "Rak"}, std::nullopt, "--training takes KIND1,KIND2 of Rumble, Rak, Glaid, not Rak"},
      {{"--training", "Rak,Zed"}, std::nullopt, "--training takes KIND1,KIND2 of Rumble, Rak, Glaid, not Rak,Zed"},
      {{"--training", "--training"}, std::nullopt, "--training, once"},
      {{"--training", "--join", "example.org"},
       std::nullopt,
       "--training goes with no other run: neither --help, --version, --replay, --host nor --join"},
      {{"--replay", "x.replay", "--training"},
       std::nullopt,
       "--training goes with no other run: neither --help, --version, --replay, --host nor --join"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(command_line_of(c.args));
    const std::optional<GameOptions> o = parse_unless_refused(c.args, c.refused);
    if (!o) continue;
    EXPECT_TRUE(o->training);
    EXPECT_EQ(o->training_fight, c.fight);
    EXPECT_EQ(o->command, GameCommand::Play);
  }
  EXPECT_FALSE(parse_command_line({}).training);
}

// The game's --input-delay: 0 to 3 or auto, with a host or for the Online screen's sessions; a guest
// takes its host's, so --join refuses it.
TEST(GameCommandLine, InputDelayIsZeroToThreeOrAutoAndNotAGuests) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> delay;
    const char* refused;  // nullptr: taken
  };
  const Case cases[] = {
      {{}, std::nullopt, nullptr},
      {{"--host", "--input-delay", "auto"}, kAutoInputDelay, nullptr},
      {{"--input-delay", "0", "--host", "7600"}, 0, nullptr},
      {{"--input-delay", "3"}, 3, nullptr},
      {{"--input-delay", "4"}, std::nullopt, "bad value for --input-delay: 0 to 3 or auto, not 4"},
      {{"--input-delay", "\x1b[31m"}, std::nullopt, "bad value for --input-delay: 0 to 3 or auto, not \\x1b[31m"},
      {{"--input-delay"}, std::nullopt, "--input-delay needs a value: 0 to 3 or auto"},
      {{"--join", "example.org", "--input-delay", "1"},
       std::nullopt,
       "the host chooses the input delay: no --input-delay with --join"},
      {{"--replay", "x.replay", "--input-delay", "auto"},
       std::nullopt,
       "a replay plays no online fight: no --input-delay with --replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(command_line_of(c.args));
    const std::optional<GameOptions> o = parse_unless_refused(c.args, c.refused);
    if (o) {
      EXPECT_EQ(o->input_delay, c.delay);
    }
  }
}

}  // namespace
}  // namespace brakmor::test
