// The whole game by keyboard alone, the held-key trap, and the pause.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "support/game_fixture.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using Trace = std::vector<nlohmann::json>;

class KeyboardRun : public SimDir {
 protected:
  Trace run(const std::string& args, const std::string& script, const std::string& shots = "") {
    const Result r = run_sim(dir, args + " --trace trace.jsonl " + shots, script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    out = r.out;
    return trace();
  }
  std::string out;
};

// The mouse never moves nor presses in these scripts: the pointer rests at 0,0, over no control.
TEST_F(KeyboardRun, MainMenuToAFightAndOutThroughThePause) {
  const Trace t = run("",
                      "2\n"
                      "1 Return\n"                // Begin the fight
                      "1\n1 Left\n1\n1 Left\n"    // player one: Rak, Glaid, Rumble
                      "1\n1 Down\n1\n1 Right\n"   // the opponent: Glaid down to Rak
                      "1\n1 Down\n1\n1 Return\n"  // the switch: Second player
                      "1\n1 Down\n1\n1 Return\n"  // START
                      "30 H Left\n"               // the fight
                      "1 Escape\n3\n"             // pause
                      "1 Up\n3\n1 Return\n"       // Quit to main menu, round from the top
                      "3\n");
  ASSERT_EQ(t.size(), 61u);
  EXPECT_EQ(t[2]["current"], 2);
  EXPECT_EQ(t[6]["chousen_character_first"], 0);
  EXPECT_EQ(t[10]["chousen_character_second"], 1);
  EXPECT_EQ(t[14]["is_II"], false);
  EXPECT_EQ(t[18]["current"], 1);
  EXPECT_EQ(t[19]["p1"]["name"], "Rumble");
  EXPECT_EQ(t[19]["p2"]["name"], "Rak");
  EXPECT_EQ(t[19]["p2"]["is_sec_player"], true);
  EXPECT_GT(t[48]["p1"]["x"].get<int>(), 0);
  EXPECT_EQ(t[49]["paused"], true);
  EXPECT_EQ(t[49]["highlight"], "Resume");
  EXPECT_EQ(t[56]["highlight"], "Quit to main menu");
  EXPECT_EQ(t[56]["current"], 1);
  EXPECT_EQ(t[57]["current"], 0);
  EXPECT_EQ(t[57]["paused"], false);
  EXPECT_EQ(t[57]["p1"]["health"], 100);  // left undecided
  EXPECT_EQ(t.back()["current"], 0);
  for (const auto& tick : t) EXPECT_EQ(tick["onetime"], false);
}

TEST_F(KeyboardRun, SettingsSizeAndApplyThenEscapeBack) {
  const Trace t = run("",
                      "1 Down\n1\n"            // the arrow shows, on Begin the fight
                      "1 Down\n1 Return\n"     // Settings
                      "1 Right\n1\n1 Right\n"  // [1200, 800], [1600, 900]
                      "1 Down\n1 Return\n"     // Apply
                      "1 Left\n"               // nothing on Apply
                      "1 Escape\n2\n");
  ASSERT_EQ(t.size(), 13u);
  EXPECT_EQ(t[0]["highlight"], "Begin the fight");
  EXPECT_EQ(t[2]["highlight"], "Settings");
  EXPECT_EQ(t[3]["current"], 4);
  EXPECT_EQ(t[6]["turn_for_width_and_height"], 2);
  EXPECT_EQ(t[8]["width"], 1600);
  EXPECT_EQ(t[8]["height"], 900);
  EXPECT_EQ(t[9]["turn_for_width_and_height"], 2);
  EXPECT_EQ(t[10]["current"], 0);
  EXPECT_EQ(t.back()["current"], 0);
}

// A key still held from the screen before acts on nothing, as the click guard does for the mouse.
TEST_F(KeyboardRun, SpaceHeldFromADecidedFightActsOnNothingInTheMenu) {
  // Rak walks to Glaid and claws until the fight is decided, then Space held into the menu for long,
  // with the pointer on no item and the keys' highlight on "Begin the fight" by default.
  const Trace t = run("--fight Rak,Glaid --second", "25 H\n100 X\n30 Space\n1\n1 Space\n2\n");
  ASSERT_EQ(t.size(), 159u);
  long back = -1;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (back < 0 && t[i]["current"] == 0) back = static_cast<long>(i);
  ASSERT_GE(back, 125) << "the fight was not decided before Space";
  for (std::size_t i = back; i < 155; ++i) {
    EXPECT_EQ(t[i]["current"], 0) << "tick " << i + 1;
    EXPECT_TRUE(t[i]["highlight"].is_null()) << "tick " << i + 1;
  }
  // A fresh press does act.
  EXPECT_EQ(t[156]["current"], 2);
}

// Two runs, one paused for 100 ticks: every field of the game but the pause's own comes out the same,
// shifted by the paused ticks; so the computer drew no number while paused.
TEST_F(KeyboardRun, PauseFreezesEverythingAndResumeGoesOnAsIfNothingHappened) {
  const std::string before = "15 H\n10 X\n";
  const std::string after = "30 X\n20 F T\n60 X H\n";
  const Trace plain = run("--seed 7 --fight Glaid,Rak", before + after);
  const Trace paused = run("--seed 7 --fight Glaid,Rak", before + "1 Escape\n98 H X\n1 Escape\n" + after);
  constexpr std::size_t kPaused = 100, kBefore = 25;
  ASSERT_EQ(paused.size(), plain.size() + kPaused);
  // The checksum covers the pause's own fields too, and the keys of the tick before (Escape's).
  auto rules = [](nlohmann::json tick) {
    for (const char* own : {"tick", "paused", "highlight", "checksum"}) tick.erase(own);
    return tick;
  };
  auto frozen = [&](nlohmann::json tick) {
    tick = rules(tick);
    tick.erase("out");  // the lines of the last fought tick are not written again
    return tick;
  };
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const std::size_t j = i < kBefore ? i : i + kPaused;
    ASSERT_EQ(rules(paused[j]), rules(plain[i])) << "tick " << i + 1 << " against " << j + 1;
  }
  // The tick of the second Escape still runs no rule; the fight goes on from the next one.
  for (std::size_t j = kBefore; j < kBefore + kPaused; ++j) {
    ASSERT_EQ(paused[j]["paused"], j + 1 < kBefore + kPaused) << "tick " << j + 1;
    ASSERT_EQ(frozen(paused[j]), frozen(paused[kBefore - 1])) << "tick " << j + 1;
  }
  // The computer fought in both: its random moves took it somewhere.
  EXPECT_NE(plain.back()["p2"]["x"], plain.front()["p2"]["x"]);
}

// The Controls page names the keys the settings file bound: player one's right moved to J shows "J"
// where "H" stood, in the first line of the page and nowhere else.
TEST_F(KeyboardRun, TheControlsPageShowsTheKeysTheSettingsFileBound) {
  std::ofstream(dir / "settings.ini") << "[player1]\nright = J\n";
  const std::string to_page = "1 Escape\n1\n1 Down\n1\n1 Return\n1\n";
  run("--fight Rak,Glaid", to_page, "--shot 6:plain.png");
  const Trace t = run("--fight Rak,Glaid --settings settings.ini", to_page, "--shot 6:bound.png");
  ASSERT_EQ(t.size(), 6u);
  ASSERT_EQ(t[5]["highlight"], "Controls page");
  const Picture plain = load_picture((dir / "plain.png").string());
  const Picture bound = load_picture((dir / "bound.png").string());
  ASSERT_EQ(plain.width(), bound.width());
  int in_first_line = 0, elsewhere = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      if (plain.pixel(x, y) != bound.pixel(x, y)) ++(y >= 130 && y < 174 ? in_first_line : elsewhere);
  EXPECT_GT(in_first_line, 20);
  EXPECT_EQ(elsewhere, 0);
}

// The main menu's right-hand column: Left and Right cross to the other column's entry on the same row,
// or the nearest one there; Up and Down stay within a column, round its ends.
TEST_F(KeyboardRun, LeftAndRightCrossBetweenTheMenusColumns) {
  struct Case {
    const char* script;  // after the first Right, which only shows the arrow on "Begin the fight"
    const char* highlight;
  };
  // The right-hand column holds Training (first row), Online (second row) and Replays (third row).
  const Case cases[] = {
      {"1 Right\n", "Training"},                        // from the first row to the same row
      {"1 Down\n1\n1 Right\n", "Online"},               // from Settings, on the same row
      {"1 Up\n1\n1 Left\n", "Replays"},                 // from Exit, the other way round
      {"1 Right\n1\n1 Left\n", "Begin the fight"},      // back, to the same row
      {"1 Down\n1\n1 Right\n1\n1 Left\n", "Settings"},  // and from Online to its row
      {"1 Up\n1\n1 Right\n1\n1 Left\n", "Exit"},        // and from Replays to its row
      {"1 Right\n1\n1 Up\n", "Replays"},                // Up within the column, round its top
      {"1 Right\n1\n1 Down\n", "Online"},               // Down within it
      {"1 Right\n1\n1 Down\n1\n1 Down\n", "Replays"},
      {"1 Right\n1\n1 Down\n1\n1 Down\n1\n1 Down\n", "Training"},  // and round its bottom
      {"1 Right\n1\n1 Left\n1\n1 Down\n", "Settings"},
  };
  for (const Case& c : cases) {
    const Trace t = run("", std::string("1 Right\n1\n") + c.script);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0]["highlight"], "Begin the fight") << c.script;
    EXPECT_EQ(t.back()["highlight"], c.highlight) << c.script;
    EXPECT_EQ(t.back()["current"], 0) << c.script;
  }
  const Trace chosen = run("", "1 Right\n1\n1 Up\n1\n1 Right\n1\n1 Return\n1\n");
  EXPECT_EQ(chosen.back()["current"], 7);
  const Trace online = run("", "1 Right\n1\n1 Right\n1\n1 Down\n1\n1 Return\n1\n");
  EXPECT_EQ(online.back()["current"], 8);
  const Trace training = run("", "1 Right\n1\n1 Right\n1\n1 Return\n1\n");
  EXPECT_EQ(training.back()["current"], 9);
}

// The pointer on the Replays entry (x 520..780) shows the arrow after its text, from x 730, pointing back
// (left of it, it would cover the end of "Begin the fight" on the top row); just outside, none.
TEST_F(KeyboardRun, ThePointerOnTheReplaysEntryShowsTheArrowBesideIt) {
  run("", "1 @600,600\n", "--shot 1:on.png");
  run("", "1 @519,600\n", "--shot 1:beside.png");
  run("", "1 @0,0\n", "--shot 1:off.png");
  const Picture on = load_picture((dir / "on.png").string());
  const Picture beside = load_picture((dir / "beside.png").string());
  const Picture off = load_picture((dir / "off.png").string());
  int arrow = 0, elsewhere = 0, outside = 0;
  for (int y = 0; y < on.height(); ++y)
    for (int x = 0; x < on.width(); ++x) {
      if (on.pixel(x, y) != off.pixel(x, y)) ++(x >= 730 && x < 780 && y >= 560 && y < 600 ? arrow : elsewhere);
      outside += beside.pixel(x, y) != off.pixel(x, y);
    }
  EXPECT_GT(arrow, 200);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(outside, 0);
}

class PauseTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game->start_fight();
  }
  Input keys(std::initializer_list<Key> down) {
    Input in;
    for (Key k : down) in.keys[static_cast<std::size_t>(k)] = true;
    return in;
  }
};

TEST_F(PauseTest, NoRandomNumberIsDrawnWhilePaused) {
  for (int t = 0; t < 40; ++t) tick({});
  const std::size_t drawn = random.asked.size();
  ASSERT_GT(drawn, 0u);
  tick(keys({Key::Escape}));
  for (int t = 0; t < 100; ++t) tick(keys({Key::H, Key::X}));
  EXPECT_TRUE(game->state().pause.paused);
  EXPECT_EQ(random.asked.size(), drawn);
  tick(keys({Key::Escape}));
  EXPECT_FALSE(game->state().pause.paused);
  for (int t = 0; t < 40; ++t) tick({});
  EXPECT_GT(random.asked.size(), drawn);
}

TEST_F(PauseTest, LosingTheFocusPausesAFightAgainstTheComputerOnly) {
  Input away;
  away.focus_lost = true;
  tick(away);
  EXPECT_TRUE(game->state().pause.paused);
  // The paused frame is the fight's, dimmed under the menu.
  EXPECT_TRUE(drew_text("Resume", 400, 300));
  EXPECT_EQ(places_of(game->pause_veil()), (std::vector<std::pair<int, int>>{{0, 0}}));

  game->set_opponent(Opponent::SecondPlayer);
  game->start_fight();
  tick(away);
  EXPECT_FALSE(game->state().pause.paused);
}

TEST_F(PauseTest, ClicksWorkThePauseMenuOncePerPress) {
  tick(keys({Key::Escape}));
  tick_at(450, 450, true);  // Controls
  EXPECT_TRUE(game->state().pause.showing_controls);
  tick_at(450, 450, true);  // the same press: stays on the page
  EXPECT_TRUE(game->state().pause.showing_controls);
  EXPECT_TRUE(drew_text("Controls", 500, 40));
  tick_at(450, 450, false);
  tick_at(450, 450, true);  // a new press: back to the menu
  EXPECT_FALSE(game->state().pause.showing_controls);
  tick_at(450, 650, false);
  tick_at(450, 650, true);  // Quit to main menu
  EXPECT_EQ(game->state().current, kMainMenu);
  EXPECT_FALSE(game->state().pause.paused);
}

// The fullscreen switch and the master volume, by keys and by clicks, heard at once.
TEST_F(PauseTest, FullscreenAndVolumeWorkByKeysAndClicks) {
  tick(keys({Key::Escape}));
  tick({});
  tick(keys({Key::Down}));
  tick({});
  tick(keys({Key::Down}));
  EXPECT_EQ(game->highlighted_entry(), "Fullscreen");
  tick(keys({Key::Return}));
  EXPECT_EQ(frontend.fullscreen_switches, 1);
  EXPECT_TRUE(game->state().pause.paused);
  tick({});
  tick_at(450, 500, true);  // a click on Fullscreen
  EXPECT_EQ(frontend.fullscreen_switches, 2);

  tick_at(450, 500, false);
  tick(keys({Key::Down}));
  EXPECT_EQ(game->highlighted_entry(), "Volume");
  tick(keys({Key::Right}));  // already at the top
  EXPECT_EQ(game->state().audio.master, 100);
  EXPECT_TRUE(drew_text("100 %", 665, 540));
  tick({});
  tick(keys({Key::Left}));
  tick(keys({Key::Left}));  // held: no second step
  EXPECT_EQ(game->state().audio.master, 90);
  tick(keys({Key::Return}));  // chooses nothing
  EXPECT_TRUE(game->state().pause.paused);
  EXPECT_EQ(game->state().audio.master, 90);
  struct Click {
    int x;
    int expected;
  };
  // "-" at 615..665, "+" at 850..900; the name itself does nothing.
  for (const Click c : {Click{640, 80}, Click{450, 80}, Click{875, 90}}) {
    tick_at(c.x, 580, false);
    tick_at(c.x, 580, true);
    EXPECT_EQ(game->state().audio.master, c.expected) << "click at " << c.x;
  }
  for (int i = 0; i < 12; ++i) {
    tick({});
    tick(keys({Key::Left}));
  }
  EXPECT_EQ(game->state().audio.master, 0);
  EXPECT_TRUE(drew_text("0 %", 665, 540));
  EXPECT_EQ(frontend.fullscreen_switches, 2);
}

// While muted the Volume entry says "(muted)" after its + and the mute's mark stands in the corner;
// raising the volume, by key or by click (at the top too), ends the mute; lowering it does not.
TEST_F(PauseTest, WhileMutedTheVolumeEntrySaysSoAndOnlyRaisingItUnmutes) {
  const Picture& muted_words = game->text().render("(muted)", TextStyle{24, 255, 255, 255});
  tick(keys({Key::Escape}));
  for (int i = 0; i < 3; ++i) {
    tick({});
    tick(keys({Key::Down}));
  }
  ASSERT_EQ(game->highlighted_entry(), "Volume");
  tick({});
  EXPECT_TRUE(places_of(muted_words).empty());
  EXPECT_TRUE(places_of(game->mute_mark()).empty());
  EXPECT_TRUE(drew_text("100 %", 665, 540));

  struct Step {
    const char* what;
    std::optional<Key> key;  // else a click on the entry's - or +, at this x
    int click_x;
    int master;
    bool muted;
  };
  const Step steps[] = {
      {"M", Key::M, 0, 100, true},          {"Left", Key::Left, 0, 90, true},
      {"a click on -", {}, 640, 80, true},  {"Right", Key::Right, 0, 90, false},
      {"M again", Key::M, 0, 90, true},     {"a click on +", {}, 875, 100, false},
      {"M at 100 %", Key::M, 0, 100, true}, {"Right at 100 %", Key::Right, 0, 100, false},
  };
  for (const Step& step : steps) {
    if (step.key) {
      tick(keys({*step.key}));
      tick({});
    } else {
      tick_at(step.click_x, 580, true);
      tick_at(step.click_x, 580, false);
    }
    EXPECT_EQ(game->state().audio.master, step.master) << step.what;
    EXPECT_EQ(game->state().audio.muted, step.muted) << step.what;
    // The tick after the step draws what it left.
    EXPECT_TRUE(drew_text(std::to_string(step.master) + " %", 665, 540)) << step.what;
    const std::vector<std::pair<int, int>> words_at =
        step.muted ? std::vector<std::pair<int, int>>{{886, 557}} : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(places_of(muted_words), words_at) << step.what;
    const std::vector<std::pair<int, int>> mark_at =
        step.muted ? std::vector<std::pair<int, int>>{{1150, 10}} : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(places_of(game->mute_mark()), mark_at) << step.what;
  }
  EXPECT_TRUE(game->state().pause.paused);
}

}  // namespace
}  // namespace brakmor::test
