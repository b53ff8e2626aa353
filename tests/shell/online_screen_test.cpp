// The Online screen in the runner, which hosts and joins nothing: its pages by keys and mouse, the Join
// field typed into, its lines, the recent addresses from the settings file, and the pixels of its pages.
#include <fstream>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "support/game_fixture.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using Trace = std::vector<nlohmann::json>;

// The main menu's Online entry by the keys (Right shows the arrow, Right again crosses to Training, Down
// steps to Online below it), then the Online screen's Join.
constexpr const char* kToOnline = "1 Right\n1\n1 Right\n1 Down\n1 Return\n1\n";
const std::string kToJoin = std::string(kToOnline) + "1 Down\n1\n1 Return\n1\n";
constexpr const char* kOddCharacters = "an address is letters, digits, '.', '-', '_' and ':'";

class OnlineScreenRun : public SimDir {
 protected:
  Trace run(const std::string& script, const std::string& args = "") {
    const Result r = run_sim(dir, args + " --trace trace.jsonl", script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return trace();
  }
  std::filesystem::path settings_with_recent() const {
    const std::filesystem::path file = dir / "settings.ini";
    std::ofstream(file) << "[online]\nrecent = 192.0.2.1:7510, friend.example.org\n";
    return file;
  }
};

struct Case {
  const char* name;
  std::string script;
  int current;
  const char* page;  // nullptr: off the Online screen
  std::string address, problem;
  bool connecting;
  const char* highlight;
};

TEST_F(OnlineScreenRun, PagesByKeysAndMouseAndTheJoinField) {
  const std::string join = kToJoin;
  const Case cases[] = {
      {"Online from the main menu's keys", kToOnline, 8, "choice", "", "", false, "Host"},
      {"Escape goes back to the main menu", std::string(kToOnline) + "1 Escape\n1\n", 0, nullptr, "", "", false,
       "Begin the fight"},
      {"Join", join, 8, "join", "", "", false, "address"},
      {"typing, Backspace", join + "1 text:127.0.0.1:75\n1 text:10 backspace\n", 8, "join", "127.0.0.1:710", "", false,
       "address"},
      {"a character no address holds", join + "1 text:a;b\n", 8, "join", "ab", kOddCharacters, false, "address"},
      {"an empty field", join + "1 Return\n1\n", 8, "join", "", "type the host's address first", false, "address"},
      {"a bad port", join + "1 text:host:0\n1 Return\n1\n", 8, "join", "host:0", "bad port 0: a number from 1 to 65535",
       false, "address"},
      {"Return connects: the page waits", join + "1 text:192.0.2.1\n1 Return\n1\n", 8, "join", "192.0.2.1", "", true,
       "address"},
      {"Escape cancels the wait", join + "1 text:192.0.2.1\n1 Return\n1\n1 Escape\n1\n", 8, "join", "192.0.2.1", "",
       false, "address"},
      {"Escape leaves Join", join + "1 text:x\n1 Escape\n1\n", 8, "choice", "x", "", false, "Host"},
      {"Host waits with Cancel", std::string(kToOnline) + "1 Return\n1\n", 8, "hosting", "", "", false, "Cancel"},
      {"Escape cancels hosting", std::string(kToOnline) + "1 Return\n1\n1 Escape\n1\n", 8, "choice", "", "", false,
       "Host"},
      {"the mouse: Online, then Join", "1 @600,450 tap\n1\n1 @200,450 tap\n1\n", 8, "join", "", "", false, nullptr},
      {"the mouse: Back", "1 @600,450 tap\n1\n1 @200,600 tap\n1\n", 0, nullptr, "", "", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trace t = run(c.script);
    ASSERT_FALSE(t.empty());
    const nlohmann::json& last = t.back();
    EXPECT_EQ(last["current"], c.current);
    if (c.highlight)
      EXPECT_EQ(last["highlight"], c.highlight);
    else
      EXPECT_TRUE(last["highlight"].is_null()) << last["highlight"];
    if (!c.page) {
      EXPECT_FALSE(last.contains("online")) << "the Online screen's part stays after it was left";
      continue;
    }
    ASSERT_TRUE(last.contains("online"));
    EXPECT_EQ(last["online"]["page"], c.page);
    EXPECT_EQ(last["online"]["address"], c.address);
    EXPECT_EQ(last["online"]["problem"], c.problem);
    EXPECT_EQ(last["online"]["connecting"], c.connecting);
  }
}

// A pad types on the Join page's keypad: Down reaches it, the d-pad walks its keys (round its ends), A
// presses one; Del takes a character back and OK connects. A click presses the key it is on.
TEST_F(OnlineScreenRun, APadTypesOnTheKeypad) {
  const std::string pad = kToJoin + "1 plug1\n2\n1 p1:down\n1\n1 p1:right\n1\n1 p1:right\n1\n1 p1:a\n1\n1 p1:a\n1\n";
  const Trace typed = run(pad);
  ASSERT_FALSE(typed.empty());
  EXPECT_EQ(typed.back()["highlight"], "keypad");
  EXPECT_EQ(typed.back()["online"]["address"], "33");
  const std::string del = pad + "1 p1:left\n1\n1 p1:left\n1\n1 p1:left\n1\n1 p1:left\n1\n1 p1:a\n1\n";
  const Trace deleted = run(del);
  ASSERT_FALSE(deleted.empty());
  EXPECT_EQ(deleted.back()["online"]["address"], "3");
  EXPECT_EQ(deleted.back()["online"]["connecting"], false);
  const Trace ok = run(del + "1 p1:right\n1\n1 p1:a\n1\n");
  ASSERT_FALSE(ok.empty());
  EXPECT_EQ(ok.back()["online"]["connecting"], true);
  // The mouse: the first key of each row, then Del.
  const Trace clicked = run(kToJoin + "1 @445,620 tap\n1\n1 @445,665 tap\n1\n1 @695,665 tap\n1\n1 @445,620 tap\n1\n");
  ASSERT_FALSE(clicked.empty());
  EXPECT_EQ(clicked.back()["online"]["address"], "11");
}

// A replay keeps what was typed and the Backspaces: it plays back to the same field, tick by tick.
TEST_F(OnlineScreenRun, AReplayKeepsWhatWasTyped) {
  const std::string script = kToJoin + "1 text:127.0.0.1:75\n1 text:10 backspace backspace\n3\n1 text:x.y\n2\n";
  const Result recorded = run_sim(dir, "--trace typed.jsonl --record typed.replay", script);
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const Result played = run_sim(dir, "--replay typed.replay --trace trace.jsonl", "");
  ASSERT_EQ(played.status, 0) << played.err;
  const Trace replayed = trace();
  std::ifstream in(dir / "typed.jsonl");
  Trace original;
  for (std::string line; std::getline(in, line);) original.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(replayed.size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) EXPECT_EQ(replayed[i], original[i]) << "tick " << i + 1;
  EXPECT_EQ(original.back()["online"]["address"], "127.0.0.1:10x.y");
}

// The settings file's recent addresses are offered under the field, newest first: Down reaches them and
// Return joins the one highlighted.
TEST_F(OnlineScreenRun, TheRecentAddressesAreOfferedUnderTheField) {
  const std::string settings = "--settings " + settings_with_recent().string();
  const Trace t = run(kToJoin + "1 Down\n1\n1 Down\n1\n", settings);
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back()["highlight"], "recent 2");
  const Trace picked = run(kToJoin + "1 Down\n1\n1 Return\n1\n", settings);
  ASSERT_FALSE(picked.empty());
  EXPECT_EQ(picked.back()["online"]["address"], "192.0.2.1:7510");
  EXPECT_EQ(picked.back()["online"]["connecting"], true);
  const Trace clicked = run(kToJoin + "1 @300,450 tap\n1\n", settings);
  ASSERT_FALSE(clicked.empty());
  EXPECT_EQ(clicked.back()["online"]["address"], "friend.example.org");
}

// Each page's pixels: what is typed shows in the field and nowhere else, the recent addresses under it,
// the line saying why below the field.
TEST_F(OnlineScreenRun, TheJoinPageShowsWhatIsTypedInItsFieldAndTheRecentAddressesBelow) {
  const std::string settings = "--settings " + settings_with_recent().string();
  const std::string join = kToJoin;
  const long at = 10;  // the ticks of kToJoin
  run(join + "1\n", "--shot " + std::to_string(at + 1) + ":empty.png");
  run(join + "1 text:192.0.2.44:7600\n1\n", "--shot " + std::to_string(at + 2) + ":typed.png");
  run(join + "1\n", settings + " --shot " + std::to_string(at + 1) + ":recent.png");
  run(join + "1 text:a;b\n1\n", "--shot " + std::to_string(at + 2) + ":problem.png");
  run(std::string(kToOnline) + "1\n", "--shot 7:choice.png");
  run(std::string(kToOnline) + "1 Return\n1\n", "--shot 8:hosting.png");
  const Picture empty = load_picture((dir / "empty.png").string());
  struct Area {
    const char* shot;
    int left, top, right, bottom;  // where it differs from the empty page, and only there
  };
  const Area areas[] = {
      {"typed.png", 100, 280, 700, 340},
      {"recent.png", 100, 390, 700, 600},
      {"problem.png", 100, 280, 700, 380},  // "ab" typed, and the line below the field
  };
  for (const Area& a : areas) {
    SCOPED_TRACE(a.shot);
    const Picture shot = load_picture((dir / a.shot).string());
    ASSERT_EQ(shot.width(), empty.width());
    int inside = 0, outside = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixel(x, y) != empty.pixel(x, y))
          ++(x >= a.left && x < a.right && y >= a.top && y < a.bottom ? inside : outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
  }
  // The choice and hosting pages differ from each other below the title only.
  const Picture choice = load_picture((dir / "choice.png").string());
  const Picture hosting = load_picture((dir / "hosting.png").string());
  int above = 0, below = 0;
  for (int y = 0; y < choice.height(); ++y)
    for (int x = 0; x < choice.width(); ++x)
      if (choice.pixel(x, y) != hosting.pixel(x, y)) ++(y < 240 ? above : below);
  EXPECT_EQ(above, 0);
  EXPECT_GT(below, 1000);
}

}  // namespace
}  // namespace brakmor::test
