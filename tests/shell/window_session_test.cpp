// The window's own replay path, headless: a session recorded as the window records it plays back under
// the runner with the same trace, its fights are kept by the keeping rules, and `brakmor --replay` refuses
// a bad file before any window opens.
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "common/output.h"
#include "common/random.h"
#include "fighter_drawing/gallery.h"
#include "igra/command_line.h"
#include "igra/game.h"
#include "platform/offscreen_frontend.h"
#include "platform/sdl_session.h"
#include "replay/kept_replays.h"
#include "replay/replay_folder.h"
#include "replay/replay_playback.h"
#include "replay/session_recorder.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

namespace fs = std::filesystem;

// The files in a folder, by name.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// A session in the window, as main() runs it, with the player's input replaced by `script`: the game
// ticks through the window's playback, the session recorder hears every tick, and the session is
// saved when it ends.
void play_window_session(unsigned seed, const std::string& script, const fs::path& record, const fs::path& kept,
                         std::time_t now, std::ostream& err, const fs::path& shelf_folder = {}) {
  static SdlSession sdl;
  static const Galleries galleries = load_galleries("sprites");
  std::istringstream in(script);
  const std::vector<sim::Directive> directives = sim::parse_script(in);
  OffscreenFrontend window;
  replay::ReplayPlayback playback(window, directives);
  SeededRandom random(seed);
  DiscardedOutput output;
  replay::ReplayFolder shelf(shelf_folder, galleries, "sprites", output);
  Game game(galleries, {playback, random, output, "sprites", silence(), shelf_folder.empty() ? no_replays() : shelf});
  replay::SessionRecorder session({seed, std::pair{game.state().width, game.state().height}, {}, false, {}});
  game.run([&] {
    session.after_tick(game.state());
    return playback.has_next();
  });
  replay::save_session(session, record.string(), kept, now, err);
}

std::vector<nlohmann::json> lines_of(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

struct WindowSession {
  const char* name;
  unsigned seed;
  const char* script;
};

class WindowSessionReplay : public SimDir, public ::testing::WithParamInterface<WindowSession> {};

// The recorded session plays back headless as the session ran; the kept one is the session up to the
// tick that left its last fight, and plays back as that part of it.
TEST_P(WindowSessionReplay, PlaysBackHeadlessAndKeepsTheFights) {
  const WindowSession& s = GetParam();
  std::ostringstream err;
  play_window_session(s.seed, s.script, dir / "whole.replay", dir / "kept", 1'800'000'000, err);
  EXPECT_EQ(err.str(), "");

  const Result direct = run_sim(dir, "--seed " + std::to_string(s.seed) + " --trace direct.jsonl", s.script);
  ASSERT_EQ(direct.status, 0) << direct.err;
  const Result whole = run_sim(dir, "--replay whole.replay --trace whole.jsonl", "");
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.out, direct.out);
  const std::string expected = slurp(dir / "direct.jsonl");
  EXPECT_GT(expected.size(), 1000u);
  EXPECT_EQ(slurp(dir / "whole.jsonl"), expected);

  // Where the last fight was left, read from the direct run: the last tick on the fight screen before
  // or after it.
  const std::vector<nlohmann::json> ticks = lines_of(dir / "direct.jsonl");
  std::size_t fight_end = 0;
  for (std::size_t i = 0; i < ticks.size(); ++i)
    if (ticks[i]["current"] == kFightScreen || (i > 0 && ticks[i - 1]["current"] == kFightScreen)) fight_end = i + 1;
  ASSERT_GT(fight_end, 0u);
  ASSERT_LT(fight_end, ticks.size()) << "the session should go on after its last fight";

  const std::vector<std::string> kept = names_in(dir / "kept");
  ASSERT_EQ(kept, std::vector<std::string>{"2027-01-15T08-00-00.brakmor-replay"});
  fs::copy_file(dir / "kept" / kept[0], dir / "kept.replay");
  const Result fights = run_sim(dir, "--replay kept.replay --trace kept.jsonl", "");
  ASSERT_EQ(fights.status, 0) << fights.err;
  const std::vector<nlohmann::json> kept_ticks = lines_of(dir / "kept.jsonl");
  ASSERT_EQ(kept_ticks.size(), fight_end);
  EXPECT_EQ(kept_ticks, std::vector<nlohmann::json>(ticks.begin(), ticks.begin() + fight_end));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, WindowSessionReplay,
    ::testing::Values(
        // Against the computer, quit through the pause menu, then the menus again.
        WindowSession{"QuitThroughThePause", 21,
                      "1 @200,300 down\n1 @600,720\n1 down\n20 H\n30 X\n1 +Escape\n3\n1 +Up\n2\n1 +Return\n"
                      "30 @300,300\n"},
        // Two fights, the second a two-player one: the kept replay holds both, up to the end of the last.
        WindowSession{"TwoFightsTheLastAgainstASecondPlayer", 8,
                      "1 @200,300 down\n1 @600,720\n1 down\n40 H X\n1 +Escape\n1 +Up\n1 +Return\n5\n"
                      "1 @200,300 down\n1\n2 @1060,200 tap\n1\n1 @600,720 down\n30 F X\n20 H K Left\n"
                      "1 +Escape\n1 +Up\n1 +Return\n12 @250,250\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimDir, ASessionWithoutAFightIsNotKept) {
  std::ostringstream err;
  play_window_session(3, "1 @200,300 down\n1\n2 @1060,200 tap\n20\n", dir / "whole.replay", dir / "kept", 0, err);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(fs::exists(dir / "whole.replay"));
  EXPECT_FALSE(fs::exists(dir / "kept"));
}

// A session that watched, kept and nearly deleted a replay on the Replays screen before its fight plays
// back the same without that folder: the visit keeps its length, and from the tick that left the screen
// every tick is the session's own.
TEST_F(SimDir, AVisitToTheReplaysPlaysBackTheSameWithoutTheFolder) {
  fs::create_directories(dir / "shelf");
  const Result made =
      run_sim(dir, "--fight Rak,Rumble --second --record 'shelf/2026-12-10T10-00-00.brakmor-replay'", "25 H\n60 X\n");
  ASSERT_EQ(made.status, 0) << made.err;
  fs::copy(dir / "shelf", dir / "shelf-copy");
  // Replays by a click; Watch, a pause, a step and Escape back to the list; Keep; Delete, then No; Escape
  // to the menu; a fight against the computer, quit through the pause; the menus again.
  const std::string visit =
      "1 @600,600 down\n1\n1 Return\n10\n1 Return\n1\n1 Right\n1\n1 Escape\n1\n"
      "1 Right\n1\n1 Return\n1\n1 Right\n1\n1 Return\n1\n1 Escape\n1\n1 Escape\n2\n";
  const std::string script = visit +
                             "1 @200,300 down\n1 @600,720\n1 down\n60 H X\n1 +Escape\n3\n1 +Up\n2\n"
                             "1 +Return\n20 @300,300\n";
  std::ostringstream err;
  play_window_session(5, script, dir / "whole.replay", dir / "kept", 1'800'000'000, err, dir / "shelf");
  EXPECT_EQ(err.str(), "");
  // The visit did its work on the folder.
  EXPECT_EQ(names_in(dir / "shelf"), std::vector<std::string>{"2026-12-10T10-00-00.kept.brakmor-replay"});

  const Result direct = run_sim(dir, "--seed 5 --replays shelf-copy --trace direct.jsonl", script);
  ASSERT_EQ(direct.status, 0) << direct.err;
  const Result whole = run_sim(dir, "--replay whole.replay --trace whole.jsonl", "");
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.out, direct.out);
  const std::vector<nlohmann::json> session = lines_of(dir / "direct.jsonl");
  const std::vector<nlohmann::json> played = lines_of(dir / "whole.jsonl");
  ASSERT_EQ(played.size(), session.size());
  std::size_t left = 0;
  bool watched = false;
  for (std::size_t i = 1; i < session.size(); ++i) {
    if (session[i - 1]["current"] == kReplays && session[i]["current"] == kMainMenu) left = i;
    watched = watched || session[i].contains("watching");
  }
  ASSERT_TRUE(watched) << "the session never watched its replay";
  ASSERT_GT(left, 0u);
  bool fought = false;
  for (std::size_t i = left; i < session.size(); ++i) {
    EXPECT_EQ(played[i], session[i]) << "tick " << i + 1;
    fought = fought || session[i]["current"] == kFightScreen;
  }
  EXPECT_TRUE(fought);
}

// The recording ends with the tick that opens the Online screen, which plays back as the session ran to
// there; the fight before it is kept.
TEST_F(SimDir, ARecordedSessionEndsWhereTheOnlineScreenOpens) {
  const std::string script =
      "1 @200,300 down\n1 @600,720\n1 down\n60 H X\n1 +Escape\n3\n1 +Up\n2\n1 +Return\n5 @300,300\n"
      "1 @600,450 down\n1\n1 text:192.0.2.1\n20\n";
  std::ostringstream err;
  play_window_session(8, script, dir / "whole.replay", dir / "kept", 1'800'000'000, err);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(names_in(dir / "kept").size(), 1u) << "the fight before is kept";
  const Result direct = run_sim(dir, "--seed 8 --trace direct.jsonl", script);
  ASSERT_EQ(direct.status, 0) << direct.err;
  const Result whole = run_sim(dir, "--replay whole.replay --trace whole.jsonl", "");
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::vector<nlohmann::json> session = lines_of(dir / "direct.jsonl");
  const std::vector<nlohmann::json> played = lines_of(dir / "whole.jsonl");
  const auto opened = std::ranges::find_if(session, [](const nlohmann::json& t) { return t["current"] == kOnline; });
  ASSERT_NE(opened, session.end());
  const auto ticks = static_cast<std::size_t>(opened - session.begin()) + 1;
  ASSERT_LT(ticks, session.size());
  ASSERT_EQ(played.size(), ticks);
  for (std::size_t i = 0; i < ticks; ++i) EXPECT_EQ(played[i], session[i]) << "tick " << i + 1;
}

// A session left within 2 s of its fight's start is not kept; one a tick past that is.
TEST_F(SimDir, AFightCutShortUnderTwoSecondsIsNotKept) {
  struct Case {
    int fight_ticks;
    bool kept;
  };
  for (const Case c : {Case{36, false}, Case{37, true}}) {
    std::ostringstream err;
    const fs::path kept = dir / ("kept" + std::to_string(c.fight_ticks));
    // On the fight screen: START's tick, the walk, and the pause's Escape and Up; Return quits.
    const std::string script = "1 @200,300 down\n1 @600,720\n1 down\n" + std::to_string(c.fight_ticks) +
                               " H\n1 +Escape\n1 +Up\n1 +Return\n5\n";
    play_window_session(21, script, "", kept, 0, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(fs::exists(kept), c.kept) << c.fight_ticks << " ticks of fight";
  }
}

class KeptReplays : public SimDir {};

TEST_F(KeptReplays, TheFolderIsMadeAndNamesSortByTime) {
  const fs::path folder = dir / "data" / "brakmor" / "replays";
  const std::time_t when = 1'797'000'000;  // 2026-12-11T14-40-00 UTC
  for (int i = 0; i < 3; ++i) ASSERT_EQ(replay::keep_replay(folder, "text " + std::to_string(i), when), std::nullopt);
  ASSERT_EQ(replay::keep_replay(folder, "later", when + 1), std::nullopt);
  const std::vector<std::string> expected = {
      "2026-12-11T14-40-00.brakmor-replay", "2026-12-11T14-40-00_02.brakmor-replay",
      "2026-12-11T14-40-00_03.brakmor-replay", "2026-12-11T14-40-01.brakmor-replay"};
  EXPECT_EQ(names_in(folder), expected);
  EXPECT_EQ(slurp(folder / expected[2]), "text 2");
  EXPECT_EQ(slurp(folder / expected[3]), "later");
  for (const std::string& name : expected) EXPECT_TRUE(replay::is_kept_replay_name(name)) << name;
}

TEST_F(KeptReplays, OnlyTheNewestTwentyOfOurOwnStay) {
  const fs::path folder = dir / "replays";
  fs::create_directories(folder / "2026-01-01T00-00-00.brakmor-replay");  // a folder, not ours to remove
  const std::vector<std::string> foreign = {"notes.txt", "2026-01-01T00-00-01.brakmor-replay.bak",
                                            "x2026-01-01T00-00-02.brakmor-replay", "2026-01-01T00-00-03.replay"};
  for (const std::string& name : foreign) std::ofstream(folder / name) << "mine";
  const std::time_t start = 1'797'000'000;
  for (int i = 0; i < 25; ++i) ASSERT_EQ(replay::keep_replay(folder, std::to_string(i), start + 60 * i), std::nullopt);

  std::vector<std::string> ours;
  for (const std::string& name : names_in(folder))
    if (replay::is_kept_replay_name(name) && fs::is_regular_file(folder / name)) ours.push_back(name);
  ASSERT_EQ(ours.size(), 20u);
  EXPECT_EQ(ours.front(), replay::kept_replay_name(start + 60 * 5, 1));  // the five oldest went
  EXPECT_EQ(slurp(folder / ours.back()), "24");
  for (const std::string& name : foreign) EXPECT_EQ(slurp(folder / name), "mine") << name;
  EXPECT_TRUE(fs::is_directory(folder / "2026-01-01T00-00-00.brakmor-replay"));
  for (const char* name :
       {"notes.txt", "2026-12-11T14-40-00.brakmor-replay.XXXXXX", "2026-12-11T14-40-00.brakmor-replay.",
        "2026-12-11T14-40-00_2.brakmor-replay", "2026-12-11 13-20-00.brakmor-replay"})
    EXPECT_FALSE(replay::is_kept_replay_name(name)) << name;
}

TEST_F(KeptReplays, AFolderThatCannotBeMadeCostsOneLineAndNothingElse) {
  std::ofstream(dir / "data") << "a file where the folder would go";
  std::ostringstream err;
  play_window_session(21, "1 @200,300 down\n1 @600,720\n1 down\n40 H\n", "", dir / "data" / "brakmor" / "replays", 0,
                      err);
  const std::string said = err.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(
      said.rfind("brakmor: cannot keep this session's replay: cannot make the folder " + (dir / "data").string(), 0),
      0u)
      << said;
}

TEST_F(KeptReplays, LiveUnderXdgDataHomeElseUnderHome) {
  const std::string old_data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/tmp/somewhere", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(replay::standard_replays_folder(), fs::path("/tmp/somewhere/brakmor/replays"));
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: as if unset
  EXPECT_EQ(replay::standard_replays_folder(), fs::path("/home/player/.local/share/brakmor/replays"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(replay::standard_replays_folder(), fs::path("/home/player/.local/share/brakmor/replays"));
  old_data.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", old_data.c_str(), 1);
  old_home.empty() ? unsetenv("HOME") : setenv("HOME", old_home.c_str(), 1);
}

// The README's Replays section says where the kept replays are and how many, and lists the options as
// --help prints the replay ones.
TEST(ReplaysReadme, SaysWhereReplaysAreKeptAndListsTheOptions) {
  const std::string readme = slurp(std::string(BRAKMOR_SOURCE) + "/README.md");
  const auto start = readme.find("\n### Replays\n");
  ASSERT_NE(start, std::string::npos);
  const std::string section = readme.substr(start, readme.find("\n## ", start) - start);
  for (const char* said : {"`$XDG_DATA_HOME/brakmor/replays/`", "`~/.local/share/brakmor/replays/`",
                           "Only the newest\n  20 are kept", "`brakmor --record FILE`", "`brakmor --replay FILE`"})
    EXPECT_NE(section.find(said), std::string::npos) << said;
  std::istringstream help(game_help());
  for (std::string line; std::getline(help, line);) {
    const bool about_replays = line.find("--record") != std::string::npos || line.find("--replay") != std::string::npos;
    if (line.starts_with("  -") && about_replays) {
      EXPECT_NE(section.find("  " + line + "\n"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace brakmor::test
