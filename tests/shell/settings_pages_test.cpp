// The settings' Controls and Sound pages through the runner: reached by Tab, a pad's Y and clicks on
// their labels, keys bound by the next key pressed and refused when taken, the volumes and the mute, and
// what they leave in the settings file for the next start.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frames/image.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using Trace = std::vector<nlohmann::json>;

// Into the settings from the main menu by its "Settings" entry: the settings screen from tick 3.
const std::string kToSettings = "2 @200,450\n1 down\n1 @0,0\n";
// The pages' labels, the Controls page's rows and the Sound page's controls, in the game's own pixels.
const std::string kDisplayTab = "@150,150", kControlsTab = "@400,150", kSoundTab = "@640,150";
const std::string kJumpRow = "@150,355", kDefaultsRow = "@150,460", kControlsBack = "@500,460";
const std::string kMasterMinus = "@430,260", kMusicPlus = "@680,340", kEffectsMinus = "@430,420";
const std::string kMuteRow = "@150,500", kSoundBack = "@150,600";
// From the main menu: "Begin the fight", then START: Rak against the computer's Glaid.
const std::string kMenuToFight = "1 @300,300 down\n2 @0,0\n1 @600,725 down\n5 @0,0\n";

class SettingsPages : public SimDir {
 protected:
  Trace run(const std::string& args, const std::string& script) {
    const Result r = run_sim(dir, args + " --trace trace.jsonl", script);
    EXPECT_EQ(r.status, 0) << r.err;
    err = r.err;
    return trace();
  }
  std::string file(const std::string& name) const { return slurp(dir / name); }

  std::string err;
};

// The page a tick ends on: "Display" on the settings screen without a page of its own, "menu" off it.
std::string page_of(const nlohmann::json& tick) {
  if (tick["current"] != 4) return tick["current"] == 0 ? "menu" : "screen " + tick["current"].dump();
  return tick.contains("settings_page") ? tick["settings_page"]["page"].get<std::string>() : "Display";
}

// Whether player one's fighter left the ground at any tick of the fight.
bool jumped(const Trace& t) {
  for (const auto& tick : t) {
    const auto& one = tick["p1"];
    if (!one.is_null() && one["y"].get<double>() < one["dno"].get<double>()) return true;
  }
  return false;
}

std::optional<std::string> setting(const std::string& text, const std::string& section, const std::string& name) {
  std::istringstream lines(text);
  std::string line, in;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == '[') in = line.substr(1, line.find(']') - 1);
    if (in == section && line.rfind(name + " = ", 0) == 0) return line.substr(name.size() + 3);
  }
  return std::nullopt;
}

struct Journey {
  const char* name;
  std::string script;              // after kToSettings
  std::vector<std::string> pages;  // the page after each line of `script`, one tick each
  bool pad = false;
};

// Each line is one tick; the page it leaves the screen on follows it.
TEST_F(SettingsPages, EachPageIsReachedAndLeftByKeysPadAndClicks) {
  const Journey journeys[] = {
      {"Tab round the pages",
       "1 Tab\n1\n1 Tab\n1\n1 Tab\n1\n1 Tab\n",
       {"Controls", "Controls", "Sound", "Sound", "Display", "Display", "Controls"}},
      {"labels",
       "1 " + kSoundTab + " tap\n1 " + kControlsTab + " tap\n1 " + kDisplayTab + " tap\n",
       {"Sound", "Controls", "Display"}},
      {"Escape to the first page, then to the menu",
       "1 Tab\n1 Escape\n1\n1 Escape\n",
       {"Controls", "Display", "Display", "menu"}},
      {"the pages' Back",
       "1 " + kControlsTab + " tap\n1 " + kControlsBack + " tap\n1 " + kSoundTab + " tap\n1 " + kSoundBack + " tap\n",
       {"Controls", "Display", "Sound", "Display"}},
      {"Back by the keys", "1 Tab\n1 Up\n1 Return\n", {"Controls", "Controls", "Display"}},
      {"a pad's Y and B",
       "1 p1:y\n1\n1 p1:y\n1\n1 p1:b\n1\n1 p1:b\n",
       {"Controls", "Controls", "Sound", "Sound", "Display", "Display", "menu"},
       true},
  };
  for (const Journey& j : journeys) {
    const std::string start = j.pad ? "1 plug1\n" + kToSettings : kToSettings;
    const Trace t = run("", start + j.script);
    // The settings screen shows its first page from tick 3; the journey's first line is tick 5 (6 with the pad).
    const std::size_t first = j.pad ? 5 : 4;
    ASSERT_EQ(t.size(), first + j.pages.size()) << j.name;
    EXPECT_EQ(page_of(t[first - 1]), "Display") << j.name;
    for (std::size_t i = 0; i < j.pages.size(); ++i)
      EXPECT_EQ(page_of(t[first + i]), j.pages[i]) << j.name << ", line " << i + 1;
  }
}

// Player one's jump moved to J on the Controls page: in the fight that follows J jumps and T does not;
// the file keeps it, and the next start's fight jumps on J.
TEST_F(SettingsPages, AJumpBoundOnThePageJumpsInTheNextFightAndIsKept) {
  const std::string bind_j = "1 Tab\n1 Down\n1\n1 Down\n1 Return\n1 +key:J\n1 Escape\n1\n1 Escape\n1\n";
  struct Case {
    const char* held;
    bool jumps;
  };
  for (const Case c : {Case{"key:J", true}, Case{"key:T", false}, Case{"T", true}}) {
    std::filesystem::remove(dir / "settings.ini");
    const Trace t =
        run("--settings settings.ini --keep-settings", kToSettings + bind_j + kMenuToFight + "20 " + c.held + "\n");
    EXPECT_EQ(t.back()["current"], 1) << "no fight";
    EXPECT_EQ(jumped(t), c.jumps) << c.held;
  }
  EXPECT_EQ(setting(file("settings.ini"), "player1", "jump"), "J") << file("settings.ini");
  EXPECT_EQ(setting(file("settings.ini"), "player1", "left"), "F") << file("settings.ini");
  // The next start reads it: J jumps without the page.
  for (const Case c : {Case{"key:J", true}, Case{"key:T", false}}) {
    const Trace t = run("--settings settings.ini --fight Rak,Glaid", std::string("20 ") + c.held + "\n");
    EXPECT_EQ(jumped(t), c.jumps) << "after the restart, " << c.held;
  }
  // A click on the row listens as Return does.
  std::filesystem::remove(dir / "settings.ini");
  run("--settings settings.ini --keep-settings", kToSettings + "1 Tab\n1 " + kJumpRow + " tap\n1 +key:U\n");
  EXPECT_EQ(setting(file("settings.ini"), "player1", "jump"), "U") << file("settings.ini");
}

// Counts the pixels of the message line in the pages' gold (a refusal) within its band.
int gold_in_message_band(const frames::Image& frame) {
  int gold = 0;
  for (int y = 500; y < 535; ++y)
    for (int x = 40; x < 1100; ++x) {
      const std::uint32_t p = frame.at(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 200 && g > 160 && g < 240 && b < 120) ++gold;
    }
  return gold;
}

// A key that drives another of the fighters' keys, or a menu's, is refused with a line naming it; the
// page goes on listening, nothing is bound and nothing is written; Escape stops listening.
TEST_F(SettingsPages, ATakenKeyIsRefusedByName) {
  struct Case {
    const char* pressed;
    const char* message;
  };
  const Case cases[] = {
      {"+key:K", "K is already the second player's attack: press another key"},
      {"+key:Up", "Up is already the second player's jump: press another key"},
      {"+key:H", "H is already player one's right: press another key"},
      {"+key:Tab", "Tab is a menu key and cannot be bound: press another key"},
      {"+key:M", "M is a menu key and cannot be bound: press another key"},
      {"+key:Escape", "Return or a click on a key, then the new key"},
      {"Escape", "Return or a click on a key, then the new key"},
  };
  const std::string listen = "1 Tab\n1 Down\n1\n1 Down\n1 Return\n";  // player one's jump, listening from tick 9
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "settings.ini");
    const Trace t = run("--settings settings.ini --keep-settings --shot 9:listening.png --shot 10:pressed.png",
                        kToSettings + listen + "1 " + c.pressed + "\n1 Up\n");
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[8]["settings_page"]["listening"], true);
    const auto& page = t[9]["settings_page"];
    EXPECT_EQ(page["message"], c.message) << c.pressed;
    const bool refused = std::string(c.message).find("press another key") != std::string::npos;
    EXPECT_EQ(page["listening"], refused) << c.pressed;
    // Still listening, the next key is one to bind: Up is refused too and moves no arrow.
    if (refused) {
      EXPECT_EQ(t[10]["highlight"], "player one jump") << c.pressed;
    }
    EXPECT_EQ(page["muted"], false) << c.pressed << ": M mutes nothing while the page listens";
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.ini")) << c.pressed << ": " << file("settings.ini");
    // The refusal is drawn in gold on the message line; the prompt before it is white.
    EXPECT_EQ(gold_in_message_band(frames::load_image(dir / "listening.png")), 0);
    const int gold = gold_in_message_band(frames::load_image(dir / "pressed.png"));
    if (refused) {
      EXPECT_GT(gold, 500) << c.pressed;
    } else {
      EXPECT_EQ(gold, 0) << c.pressed;
    }
  }
}

// Defaults puts back the standard keys, by the keys or a click, and the file keeps them.
TEST_F(SettingsPages, DefaultsPutsBackTheStandardKeys) {
  const std::string bound = "[player1]\njump = J\nleft = A\n[player2]\nattack = L\n";
  for (const std::string& defaults : {std::string("1 Up\n1\n1 Up\n1 Return\n"), "1 " + kDefaultsRow + " tap\n"}) {
    std::ofstream(dir / "settings.ini") << bound;
    const Trace t = run("--settings settings.ini --keep-settings", kToSettings + "1 Tab\n" + defaults);
    const std::string kept = file("settings.ini");
    EXPECT_EQ(setting(kept, "player1", "jump"), "T") << kept;
    EXPECT_EQ(setting(kept, "player1", "left"), "F") << kept;
    EXPECT_EQ(setting(kept, "player2", "attack"), "K") << kept;
    const Trace fight = run("--settings settings.ini --fight Rak,Glaid", "20 key:T\n");
    EXPECT_TRUE(jumped(fight));
  }
}

// The volumes by Left/Right and by - and + clicks, the mute toggled, a raised volume unmuting: traced as
// set, written to the file and read back at the next start.
TEST_F(SettingsPages, VolumesAndMuteAreSetKeptAndReadBack) {
  const std::string script = kToSettings + "1 " + kSoundTab + " tap\n" +  // the Sound page
                             "1 Left\n1\n1 Left\n" +                      // master 80
                             "1 " + kMusicPlus + " tap\n" +               // music 80
                             "1 " + kEffectsMinus + " tap\n1\n1 tap\n" +  // effects 80
                             "1 " + kMuteRow + " tap\n";                  // muted
  const Trace t = run("--settings settings.ini --keep-settings", script);
  const auto& page = t.back()["settings_page"];
  EXPECT_EQ(page["volumes"], (nlohmann::json{80, 80, 80}));
  EXPECT_EQ(page["muted"], true);
  std::string kept = file("settings.ini");
  EXPECT_EQ(setting(kept, "sound", "master"), "80") << kept;
  EXPECT_EQ(setting(kept, "sound", "music"), "80") << kept;
  EXPECT_EQ(setting(kept, "sound", "effects"), "80") << kept;
  EXPECT_EQ(setting(kept, "sound", "muted"), "on") << kept;

  // The next start reads them; Right on the master raises it and unmutes; Down, Down, Down and Return
  // mute again from the keys.
  const Trace again = run("--settings settings.ini --keep-settings",
                          kToSettings + "1 Tab\n1\n1 Tab\n1 Right\n1\n1 Down\n1\n1 Down\n1\n1 Down\n1\n1 Return\n");
  ASSERT_EQ(again.size(), 16u);
  EXPECT_EQ(again[6]["settings_page"]["volumes"], (nlohmann::json{80, 80, 80}));
  EXPECT_EQ(again[6]["settings_page"]["muted"], true);
  EXPECT_EQ(again[7]["settings_page"]["volumes"], (nlohmann::json{90, 80, 80}));
  EXPECT_EQ(again[7]["settings_page"]["muted"], false);
  EXPECT_EQ(again.back()["highlight"], "Mute");
  EXPECT_EQ(again.back()["settings_page"]["muted"], true);
  kept = file("settings.ini");
  EXPECT_EQ(setting(kept, "sound", "master"), "90") << kept;
  EXPECT_EQ(setting(kept, "sound", "muted"), "on") << kept;
}

// Without --keep-settings the runner reads the file's keys only and writes nothing, as it always did.
TEST_F(SettingsPages, TheRunnerWritesTheFileOnlyWhenToldTo) {
  std::ofstream(dir / "settings.ini") << "[sound]\nmaster = 30\n";
  const Trace t = run("--settings settings.ini", kToSettings + "1 Tab\n1\n1 Tab\n1 Left\n");
  EXPECT_EQ(t.back()["settings_page"]["volumes"], (nlohmann::json{90, 70, 100}));
  EXPECT_EQ(file("settings.ini"), "[sound]\nmaster = 30\n");
  const Result r = run_sim(dir, "--keep-settings", "1\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--keep-settings needs --settings FILE"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace brakmor::test

namespace brakmor::test {
namespace {

// A session that binds a key on the page plays back the same from its replay: the key the page listened
// for is kept by name, and the fight's presses as the game keys they drove.
TEST_F(SettingsPages, ASessionThatBindsAKeyReplaysTheSame) {
  const std::string script = kToSettings + "1 Tab\n1 Down\n1\n1 Down\n1 Return\n1 +key:J\n1 Escape\n1\n1 Escape\n1\n" +
                             kMenuToFight + "20 key:J\n5\n10 key:T\n";
  const Trace played = run("--record session.replay", script);
  ASSERT_TRUE(jumped(played));
  const std::string replay = file("session.replay");
  EXPECT_NE(replay.find("+key:J"), std::string::npos) << replay;
  EXPECT_EQ(replay.find("key:T"), std::string::npos) << replay;
  const Trace again = run("--replay session.replay", "");
  EXPECT_EQ(again, played);
}

TEST_F(SettingsPages, ATappedKeyWithoutANameStopsTheRun) {
  const Result r = run_sim(dir, "", "2\n1 +key:Nowhere\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "script:2: unknown key 'Nowhere'\n");
}

}  // namespace
}  // namespace brakmor::test
