// The Replays screen through the runner: a folder of good, kept, broken and tiny files listed newest
// first, watching at every speed and by single steps, keeping and deleting, and the way back.
#include <filesystem>
#include <fstream>

#include "igra/game_state.h"
#include "platform/picture.h"
#include "replay/kept_replays.h"
#include "replay/replay_folder.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

namespace fs = std::filesystem;

// A click on the main menu's Replays entry, then a tick to let the button go.
constexpr const char* kOpenReplays = "1 @600,600 down\n1\n";
// Rak walks into reach of a second player's Rumble who stands still, and strikes until Rumble falls.
constexpr const char* kDecidedFight = "25 H\n600 X\n";
constexpr int kDecidedFightTicks = 625;

class ReplaysScreen : public SimDir {
 protected:
  fs::path folder() const { return dir / "replays"; }

  // Records a replay into the folder with the runner.
  void record(const std::string& name, const std::string& args, const std::string& script) {
    fs::create_directories(folder());
    const Result r = run_sim(dir, args + " --record 'replays/" + name + "'", script);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  void write(const std::string& name, const std::string& text) {
    fs::create_directories(folder());
    std::ofstream(folder() / name, std::ios::binary) << text;
  }
  // The journey over the folder, traced.
  std::vector<nlohmann::json> journey(const std::string& script) {
    const Result r = run_sim(dir, "--replays replays --trace trace.jsonl", script);
    EXPECT_EQ(r.status, 0) << r.err;
    return trace();
  }
};

std::vector<std::string> files_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// A reason as the list shows it: cut to one line of the smallest window.
std::string shown_reason(const std::string& reason) { return reason.size() > 48 ? reason.substr(0, 47) + "…" : reason; }

TEST_F(ReplaysScreen, ListsNewestFirstWithTheUnreadableOnesAndWhy) {
  record("2026-12-10T10-00-00.brakmor-replay", "--fight Rak,Rumble --second", kDecidedFight);
  // A session from the menus: the selection's Rak against the computer's Glaid, left undecided.
  record("2026-12-09T09-00-00.kept.brakmor-replay", "", "1 @200,300 down\n1 @600,720\n1 down\n60 H\n");
  write("2026-12-11T00-00-00.brakmor-replay", "#! brakmor replay 1\n#! --seed 1\n1 \x1b[31m\n");
  write("2026-12-12T00-00-00.brakmor-replay", "");
  write("2026-12-08T00-00-00.brakmor-replay", "#! brakmor replay 1\n#! --seed 1 --size 1200x800\n1\n");
  write("notes.txt", "not a replay, not listed");
  fs::create_directories(folder() / "2026-12-13T00-00-00.brakmor-replay");

  const std::vector<nlohmann::json> t = journey(std::string(kOpenReplays) + "3\n");
  const nlohmann::json& shown = t.back();
  ASSERT_EQ(shown["current"], kReplays);
  const nlohmann::json& rows = shown["replays"]["rows"];
  struct Row {
    const char* when;
    const char* fighters;
    const char* outcome;
    const char* length;
    bool online;
    bool kept;
    const char* unreadable;
  };
  const Row expected[] = {
      {"2026-12-13 00:00:00", "", "", "", false, false, "not a plain file"},
      {"2026-12-12 00:00:00", "", "", "", false, false,
       "line 1: not a replay: the first line must be '#! brakmor replay 1'"},
      {"2026-12-11 00:00:00", "", "", "", false, false, "line 3: unknown word '\\x1b[31m'"},
      {"2026-12-10 10:00:00", "Rak v Rumble", "Rak won", "0:31", true, false, ""},
      {"2026-12-09 09:00:00", "Rak v Glaid", "undecided", "0:03", false, true, ""},
      {"2026-12-08 00:00:00", "no fight", "", "0:00", false, false, ""},
  };
  ASSERT_EQ(rows.size(), std::size(expected)) << rows.dump(1);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Row& e = expected[i];
    const nlohmann::json& row = rows[i];
    EXPECT_EQ(row["when"], e.when) << i;
    EXPECT_EQ(row["fighters"], e.fighters) << i;
    EXPECT_EQ(row["outcome"], e.outcome) << i;
    EXPECT_EQ(row["length"], e.length) << i;
    EXPECT_EQ(row["online"], e.online) << i;
    EXPECT_EQ(row["kept"], e.kept) << i;
    EXPECT_EQ(row["unreadable"], shown_reason(e.unreadable)) << i;
  }
}

// Twenty replays do not fit in a 1200 x 800 window: Up from the first row goes round to the last and the
// list scrolls to show it; "more above" pages back by the mouse; Down past the page's end scrolls by one.
TEST_F(ReplaysScreen, ALongListScrollsWithTheHighlightAndPagesByTheMouse) {
  for (int i = 0; i < 20; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "2026-12-%02dT10-00-00.brakmor-replay", i + 1);
    write(name, "#! brakmor replay 1\n#! --seed 1 --size 1200x800\n1\n");
  }
  const std::vector<nlohmann::json> t =
      journey(std::string(kOpenReplays) + "1 Up\n1\n1 @1000,110 down\n1\n1 Down\n1\n");
  const nlohmann::json& last = t.at(3)["replays"];
  EXPECT_EQ(last["row"], 19);
  const int in_view = 20 - last["top"].get<int>();
  EXPECT_GT(last["top"].get<int>(), 0);
  EXPECT_LT(in_view, 20);
  EXPECT_EQ(last["rows"][19]["when"], "2026-12-01 10:00:00");  // the oldest, last
  const nlohmann::json& paged = t.at(5)["replays"];
  EXPECT_EQ(paged["top"], 0);
  EXPECT_EQ(paged["row"], in_view - 1);  // the highlight stays on the page shown
  const nlohmann::json& round = t.back()["replays"];
  EXPECT_EQ(round["row"], in_view);
  EXPECT_EQ(round["top"], 1);  // one row on, past the page: the list follows by one
}

// The replay's tick as the trace gives it on line `at` (1-based).
long watched_at(const std::vector<nlohmann::json>& t, std::size_t at) {
  const nlohmann::json& line = t.at(at - 1);
  EXPECT_TRUE(line.contains("watching")) << "line " << at << " watches nothing";
  return line.contains("watching") ? line["watching"]["tick"].get<long>() : -1;
}

TEST_F(ReplaysScreen, EachSpeedRunsTheReplayAsManyTicksAsItSays) {
  record("2026-12-10T10-00-00.brakmor-replay", "--fight Rak,Rumble --second", kDecidedFight);
  struct Case {
    const char* presses;  // after Return starts the watching
    const char* speed;
    long ticks_in_40;
  };
  for (const Case& c : {Case{"1 Down\n1\n1 Down\n1\n", "1/4", 10}, Case{"1 Down\n1\n", "1/2", 20}, Case{"", "1", 40},
                        Case{"1 Up\n1\n", "2", 80}, Case{"1 Up\n1\n1 Up\n1\n", "4", 160}}) {
    const std::string before = std::string(kOpenReplays) + "1 Return\n1\n" + c.presses;
    const std::vector<nlohmann::json> t = journey(before + "40\n");
    const std::size_t from = t.size() - 40;
    ASSERT_EQ(t.back()["watching"]["speed"], c.speed);
    EXPECT_EQ(watched_at(t, t.size()) - watched_at(t, from), c.ticks_in_40) << c.speed;
    EXPECT_FALSE(t.back()["watching"]["paused"]);
  }
}

TEST_F(ReplaysScreen, PausedTheReplayStandsAndEachStepRunsOneTick) {
  record("2026-12-10T10-00-00.brakmor-replay", "--fight Rak,Rumble --second", kDecidedFight);
  // Watch, pause, wait; then three steps, each a fresh press of Right; then wait again.
  const std::vector<nlohmann::json> t =
      journey(std::string(kOpenReplays) + "1 Return\n10\n1 Return\n20\n1 Right\n1\n1 Right\n1\n1 Right\n20\n");
  const std::size_t paused_at = 2 + 1 + 10 + 1;
  const long stood = watched_at(t, paused_at);
  EXPECT_EQ(watched_at(t, paused_at + 20), stood);
  EXPECT_TRUE(t.at(paused_at + 19)["watching"]["paused"]);
  EXPECT_EQ(watched_at(t, paused_at + 21), stood + 1);
  EXPECT_EQ(watched_at(t, paused_at + 23), stood + 2);
  EXPECT_EQ(watched_at(t, t.size()), stood + 3);
  EXPECT_TRUE(t.back()["watching"]["paused"]);
}

TEST_F(ReplaysScreen, EscapeOrTheEndReturnsToTheListAndBackToTheMenuAsItWasLeft) {
  record("2026-12-10T10-00-00.brakmor-replay", "--fight Rak,Rumble --second", "30 H\n");
  // At 4 times the speed its 30 ticks are over within 8 of ours: the list again.
  const std::vector<nlohmann::json> ended = journey(std::string(kOpenReplays) + "1 Return\n1\n1 Up\n1\n1 Up\n12\n");
  EXPECT_EQ(ended.back()["current"], kReplays);
  EXPECT_FALSE(ended.back().contains("watching"));
  bool watched = false;
  for (const auto& line : ended) watched = watched || line.contains("watching");
  EXPECT_TRUE(watched);

  // Space and Escape each leave the replay for the list. Before it, the settings screen turned its size
  // once (not applied) and was left: after Escape from the list the game is as it was, the size still
  // turned, the arrow on the menu's first entry.
  const std::string turned = "1 Down\n1\n1 Down\n1\n1 Return\n1\n1 Right\n1\n1 Escape\n1\n";
  for (const char* leave : {"Space", "Escape"}) {
    const std::vector<nlohmann::json> before = journey(turned);
    const std::size_t open_at = before.size();
    const std::vector<nlohmann::json> left =
        journey(turned + kOpenReplays + "1 Return\n5\n1 " + leave + "\n2\n1 Escape\n10\n");
    const std::size_t listed_again = open_at + 2 + 1 + 5 + 1;
    EXPECT_TRUE(left.at(listed_again - 2)["watching"].is_object()) << leave;
    EXPECT_FALSE(left.at(listed_again - 1).contains("watching")) << leave;
    EXPECT_EQ(left.at(listed_again - 1)["current"], kReplays) << leave;
    EXPECT_EQ(left.at(listed_again + 2)["current"], kMainMenu) << leave;
    EXPECT_FALSE(left.back().contains("replays"));
    EXPECT_EQ(left.back()["highlight"], "Begin the fight");
    EXPECT_EQ(left.back()["turn_for_width_and_height"], before.back()["turn_for_width_and_height"]);
    EXPECT_NE(left.back()["turn_for_width_and_height"], left.front()["turn_for_width_and_height"]);
  }
}

TEST_F(ReplaysScreen, KeepsForGoodHandsBackAndDeletesOnlyOnYes) {
  record("2026-12-10T10-00-00.brakmor-replay", "--fight Rak,Rumble --second", "30 H\n");
  // Right to Keep, Return: kept. Return again: handed back. Right to Delete, Return: asked; Escape: no.
  const std::string keep = std::string(kOpenReplays) + "1 Right\n1\n1 Return\n1\n";
  std::vector<nlohmann::json> t = journey(keep);
  EXPECT_EQ(files_in(folder()), std::vector<std::string>{"2026-12-10T10-00-00.kept.brakmor-replay"});
  EXPECT_TRUE(t.back()["replays"]["rows"][0]["kept"]);
  t = journey(keep);
  EXPECT_EQ(files_in(folder()), std::vector<std::string>{"2026-12-10T10-00-00.brakmor-replay"});
  EXPECT_FALSE(t.back()["replays"]["rows"][0]["kept"]);

  const std::string ask = std::string(kOpenReplays) + "1 Left\n1\n1 Return\n1\n";
  t = journey(ask + "1 Escape\n1\n");
  EXPECT_TRUE(t.at(t.size() - 3)["replays"]["confirming_delete"]);
  EXPECT_EQ(t.at(t.size() - 3)["highlight"], "No");
  EXPECT_FALSE(t.back()["replays"]["confirming_delete"]);
  EXPECT_EQ(t.back()["current"], kReplays);
  EXPECT_EQ(files_in(folder()).size(), 1u);
  t = journey(ask + "1 Return\n1\n");  // No is the first answer offered
  EXPECT_EQ(files_in(folder()).size(), 1u);
  t = journey(ask + "1 Left\n1\n1 Return\n1\n");
  EXPECT_TRUE(files_in(folder()).empty());
  EXPECT_TRUE(t.back()["replays"]["rows"].empty());
}

TEST(ReplaysKeptForGood, TheNewestTwentyRuleLeavesThemAlone) {
  const fs::path folder = fs::temp_directory_path() / ("brakmor-kept-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string kept = replay::kept_for_good_name(replay::kept_replay_name(1'797'000'000, 1));
  std::ofstream(folder / kept) << "kept";
  for (int i = 1; i <= 25; ++i) ASSERT_EQ(replay::keep_replay(folder, "x", 1'797'000'000 + i), std::nullopt);
  EXPECT_EQ(slurp(folder / kept), "kept");
  EXPECT_EQ(files_in(folder).size(), 21u);
  EXPECT_EQ(replay::handed_back_name(kept), replay::kept_replay_name(1'797'000'000, 1));
  fs::remove_all(folder);
}

// Watched, the replay shows the frame the runner draws of it at that tick, under the corner's words and
// above the controls.
TEST_F(ReplaysScreen, WatchingShowsTheReplaysOwnFrames) {
  record("2026-12-10T10-00-00.brakmor-replay", "--fight Rak,Rumble --second", kDecidedFight);
  const std::string script = std::string(kOpenReplays) + "1 Return\n1\n1 Up\n60\n";
  const std::size_t shot_tick = 2 + 1 + 1 + 1 + 60;
  const Result watched = run_sim(
      dir, "--replays replays --trace trace.jsonl --shot " + std::to_string(shot_tick) + ":watched.png", script);
  ASSERT_EQ(watched.status, 0) << watched.err;
  const long tick = watched_at(trace(), shot_tick);
  ASSERT_GT(tick, 100);  // the fight well under way
  const Result own = run_sim(
      dir, "--replay replays/2026-12-10T10-00-00.brakmor-replay --shot " + std::to_string(tick) + ":own.png", "");
  ASSERT_EQ(own.status, 0) << own.err;
  const Picture a = load_picture((dir / "watched.png").string());
  const Picture b = load_picture((dir / "own.png").string());
  ASSERT_EQ(a.width(), b.width());
  long differing = 0;
  for (int y = 90; y < a.height() - 120; ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  EXPECT_EQ(differing, 0);
  // The corner says it is a replay: its words' yellow stands where the fight has none.
  long yellow = 0;
  for (int y = 12; y < 45; ++y)
    for (int x = 20; x < 130; ++x) yellow += a.pixel(x, y) == 0xFFFFDC3Cu;
  EXPECT_GT(yellow, 50);
}

}  // namespace
}  // namespace brakmor::test
