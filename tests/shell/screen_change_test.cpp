// A key or a click acts on the screen it was pressed on, once: a screen left in a tick takes no more of
// that tick's input, and a screen not shown at the last tick starts its highlight afresh.
#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/input.h"
#include "igra/game_state.h"
#include "igra/main_menu_screen.h"
#include "igra/selection_screen.h"
#include "igra/settings_screen.h"
#include "script/script.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using Trace = std::vector<nlohmann::json>;

class ScreenChange : public SimDir {
 protected:
  Trace run(const std::string& script) {
    const Result r = run_sim(dir, "--trace trace.jsonl", script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return trace();
  }
};

// From a fresh start: Down twice and Return open the settings; then the left button is held on Back while keys
// go down. Each row: the rest of the script, the tick (1-based) in which the game is back on the main
// menu, and the tick whose end state is checked, with what it must show.
struct HeldBackCase {
  const char* name;
  const char* rest;
  std::size_t back_at;
  std::size_t tick;
  int current;
  int width;
  const char* highlight;  // nullptr: none shown
};

TEST_F(ScreenChange, BackHeldWhileAKeyGoesDownLeavesOnceAndTheKeyStaysOnTheSettings) {
  const HeldBackCase cases[] = {
      // The Down moves the settings' highlight, not the main menu's: Return then begins the fight.
      {"Down with Back held", "1 Down @150,550 down\n1\n", 5, 6, kMainMenu, 1200, "Begin the fight"},
      {"then Return", "1 Down @150,550 down\n1\n1 Return\n", 5, 7, kCharacterSelection, 1200, nullptr},
      // Return on Apply with Back held applies [800, 700], then leaves.
      {"Return on Apply", "1 Down\n1 Return @150,550 down\n1\n", 6, 7, kMainMenu, 800, "Begin the fight"},
      // Back held on the settings' first tick: the main menu starts at its first entry, which Space takes.
      {"Back on the first tick", "1 @150,550 down\n1\n1 Space\n", 5, 7, kCharacterSelection, 1200, nullptr},
  };
  for (const HeldBackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The first Down shows the arrow on "Begin the fight", the second moves it to Settings.
    const Trace t = run(std::string("1 Down\n1\n1 Down\n1 Return\n") + c.rest);
    ASSERT_EQ(t.size(), c.tick);
    // Left once, in the tick Back was held, and never straight back.
    for (std::size_t i = 3; i < c.back_at - 1; ++i) EXPECT_EQ(t[i]["current"], kSettings) << "tick " << i + 1;
    for (std::size_t i = c.back_at - 1; i < c.tick - 1; ++i) EXPECT_EQ(t[i]["current"], kMainMenu) << "tick " << i + 1;
    const nlohmann::json& at = t[c.tick - 1];
    EXPECT_EQ(at["running"], true);
    EXPECT_EQ(at["current"], c.current);
    EXPECT_EQ(at["width"], c.width);
    if (c.highlight)
      EXPECT_EQ(at["highlight"], c.highlight);
    else
      EXPECT_TRUE(at["highlight"].is_null()) << at["highlight"];
  }
}

// A key pressed and let go within a tick and held in the next is two presses: the highlight moves twice.
TEST_F(ScreenChange, ATapThenAHoldOfTheSameKeyMovesTheHighlightTwice) {
  // The first Down only shows the arrow, on the first entry.
  const Trace t = run("1 Down\n1\n1 +Down\n1 Down\n1\n");
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0]["highlight"], "Begin the fight");
  EXPECT_EQ(t[1]["highlight"], "Begin the fight");
  EXPECT_EQ(t[2]["highlight"], "Settings");
  EXPECT_EQ(t[3]["highlight"], "Exit");
  EXPECT_EQ(t[4]["highlight"], "Exit");
}

// ---- The property over random menu play ----

struct Box {
  int left, right, top, bottom;
  bool has(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

// The controls by which each screen can be left, at the size the game had when the tick began.
constexpr Box kBegin{100, 500, 250, 350}, kSettingsItem{100, 400, 400, 500}, kExit{100, 350, 550, 650};
constexpr Box kBack{100, 200, 500, 600};
constexpr Box kReplaysItem{520, 780, 550, 650}, kReplaysBack{40, 240, 20, 90};
constexpr Box kSelectionBack{10, 130, 0, 65};
constexpr Box kOnlineItem{520, 780, 400, 500}, kOnlineBack{100, 400, 550, 650};
constexpr Box kTrainingItem{520, 780, 250, 350};
Box start_button(int width, int height) { return {width / 2 - 100, width / 2 + 100, height - 100, height - 50}; }

// Where the random pointer goes: on the controls of every screen at every size, and on nothing.
constexpr std::array<std::pair<int, int>, 13> kSpots = {{{300, 300},
                                                         {250, 450},
                                                         {200, 600},
                                                         {150, 550},
                                                         {150, 580},
                                                         {575, 350},
                                                         {575, 450},
                                                         {600, 730},
                                                         {400, 630},
                                                         {800, 830},
                                                         {0, 0},
                                                         {700, 120},
                                                         {60, 30}}};
constexpr Key kMenuKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Return, Key::Space, Key::Escape};

// One script line per tick, so that every tick's input is known.
std::string random_script(unsigned seed, int ticks) {
  std::mt19937 dice(seed);
  auto chance = [&](int percent) { return static_cast<int>(dice() % 100) < percent; };
  std::ostringstream s;
  for (int i = 0; i < ticks; ++i) {
    s << 1;
    for (Key k : kMenuKeys) {
      const auto name = sim::kKeyNames[static_cast<std::size_t>(k)];
      if (chance(k == Key::Return || k == Key::Space ? 6 : 12)) s << ' ' << name;
      if (chance(4)) s << " +" << name;
    }
    if (chance(25)) {
      const auto& [x, y] = kSpots[dice() % kSpots.size()];
      s << " @" << x << ',' << y;
    }
    if (chance(30)) s << " down";
    if (chance(5)) s << " tap";
    s << '\n';
  }
  return s.str();
}

// The entries of a menu screen, by name, in the order Down steps through them.
std::vector<std::string> entries_of(int screen) {
  if (screen == kMainMenu) return MainMenuScreen::entry_names();
  if (screen == kSettings) return SettingsScreen::entry_names();
  if (screen == kCharacterSelection) return SelectionScreen::entry_names();
  return {};
}

// Whether the pointer is on one of the main menu's items: its index among them; -1 for none.
int main_menu_item_at(int x, int y) {
  const Box items[] = {kBegin, kSettingsItem, kExit, kReplaysItem, kOnlineItem, kTrainingItem};
  for (int i = 0; i < 6; ++i)
    if (items[i].has(x, y)) return i;
  return -1;
}

class TickInputs {
 public:
  explicit TickInputs(const std::string& script) {
    std::istringstream in(script);
    sim::ScriptCarry carry;
    for (const sim::Directive& d : sim::parse_script(in))
      for (long nth = 0; nth < d.count; ++nth) inputs_.push_back(sim::input_for(d, nth, carry));
  }
  const Input& at(std::size_t tick) const { return inputs_.at(tick); }
  // A key that went down in this tick, and the left button: pressed in it, or held and up at the end
  // of the last tick.
  bool pressed(std::size_t tick, Key k) const {
    const auto i = static_cast<std::size_t>(k);
    return at(tick).key_pressed[i] || (at(tick).keys[i] && (tick == 0 || !at(tick - 1).keys[i]));
  }
  bool clicked(std::size_t tick) const {
    return at(tick).button_pressed || (at(tick).button_held && (tick == 0 || !at(tick - 1).button_held));
  }
  bool choose(std::size_t tick) const { return pressed(tick, Key::Return) || pressed(tick, Key::Space); }

 private:
  std::vector<Input> inputs_;
};

// What in a tick's input, on the screen that was shown, can have taken the game to `to`.
bool has_cause(const TickInputs& in, std::size_t i, int from, int to, int width, int height) {
  const Input& now = in.at(i);
  const int x = now.pointer_x, y = now.pointer_y;
  const bool choose = in.choose(i);
  switch (from * 10 + to) {
    case kMainMenu * 10 + kCharacterSelection:
      return choose || (in.clicked(i) && kBegin.has(x, y));
    case kMainMenu * 10 + kSettings:
      return choose || (in.clicked(i) && kSettingsItem.has(x, y));
    case kMainMenu * 10 + kReplays:
      return choose || (in.clicked(i) && kReplaysItem.has(x, y));
    case kReplays * 10 + kMainMenu:
      return in.pressed(i, Key::Escape) || (in.clicked(i) && kReplaysBack.has(x, y));
    case kMainMenu * 10 + kOnline:
      return choose || (in.clicked(i) && kOnlineItem.has(x, y));
    case kOnline * 10 + kMainMenu:  // its first page's Back, by the keys, Escape or a click
      return choose || in.pressed(i, Key::Escape) || (in.clicked(i) && kOnlineBack.has(x, y));
    case kMainMenu * 10 + kTraining:
      return choose || (in.clicked(i) && kTrainingItem.has(x, y));
    case kTraining * 10 + kMainMenu:  // its selection's Back (Escape or a click), or the pause's Quit
      return in.pressed(i, Key::Escape) || (in.clicked(i) && kSelectionBack.has(x, y)) || choose || in.clicked(i);
    case kSettings * 10 + kMainMenu:
      return choose || in.pressed(i, Key::Escape) || (now.left_button() && kBack.has(x, y));
    case kCharacterSelection * 10 + kMainMenu:
      return in.pressed(i, Key::Escape) || (in.clicked(i) && kSelectionBack.has(x, y));
    case kCharacterSelection * 10 + kFightScreen:
      return choose || (now.left_button() && start_button(width, height).has(x, y));
    case kFightScreen * 10 + kMainMenu:  // a decided fight's Space or Return, or the pause's Quit
      return now.down(Key::Space) || choose || in.clicked(i);
  }
  return false;
}

TEST_F(ScreenChange, EveryChangeOfScreenHasItsCauseInThatTicksInputOnTheScreenShown) {
  int changes = 0, first_ticks = 0;
  std::size_t ticks = 0;
  // Runs end when the keys choose Exit: as many as it takes for a few thousand ticks (the Replays screen,
  // which a run may wander into and out of by Escape only, makes fewer changes a tick).
  for (unsigned seed = 1; seed <= 80 && ticks < 4000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string script = random_script(seed, 700);
    const TickInputs in(script);
    const Trace t = run(script);
    ASSERT_FALSE(t.empty());
    ticks += t.size();
    int shown = kMainMenu, shown_before = -1;
    int width = 1200, height = 800, turn = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      const nlohmann::json& end = t[i];
      const int now = end["current"];
      const std::string where = "tick " + std::to_string(i + 1) + " on screen " + std::to_string(shown);
      const std::vector<std::string> entries = entries_of(now);
      const int step = (in.pressed(i, Key::Down) ? 1 : 0) - (in.pressed(i, Key::Up) ? 1 : 0);
      if (!end["running"].get<bool>()) {
        // Only a close, or a choice of Exit on the main menu, ends the game.
        const bool exit_chosen =
            shown == kMainMenu && ((in.clicked(i) && kExit.has(in.at(i).pointer_x, in.at(i).pointer_y)) ||
                                   (in.choose(i) && end["highlight"] == "Exit"));
        EXPECT_TRUE(in.at(i).close_requested || exit_chosen) << where;
      } else if (now != shown) {
        ++changes;
        EXPECT_TRUE(has_cause(in, i, shown, now, width, height)) << where << " to " << now;
        // Nothing of this tick landed on the new screen's highlight.
        if (!entries.empty() && !end["highlight"].is_null()) {
          EXPECT_EQ(end["highlight"], entries[0]) << where;
        }
      } else if (shown != shown_before && !entries.empty() && !end["highlight"].is_null()) {
        // A screen's first tick: its highlight starts at the first entry (or, on the main menu, at the
        // item under the pointer) and moves by this tick's own Up and Down only.
        ++first_ticks;
        const int n = static_cast<int>(entries.size());
        std::vector<std::string> allowed = {entries[((step % n) + n) % n]};
        if (now == kMainMenu) {
          // The main menu's first key only shows its arrow on the first entry, or, with the arrow already
          // shown (the keys came from another screen), moves it within the left column of three; Left
          // or Right cross to Training, Online or Replays. With the pointer on an entry the keys start from there.
          constexpr int kLeftColumn = 3;
          allowed = {entries[0], entries[((step % kLeftColumn) + kLeftColumn) % kLeftColumn]};
          if (in.pressed(i, Key::Left) || in.pressed(i, Key::Right)) {
            allowed.push_back("Training");
            allowed.push_back("Online");
            allowed.push_back("Replays");
          }
          if (main_menu_item_at(in.at(i).pointer_x, in.at(i).pointer_y) >= 0) allowed = entries;
        }
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), end["highlight"].get<std::string>()), allowed.end())
            << where << ": " << end["highlight"];
      }
      // The size and its choice change only on the settings screen.
      if (shown != kSettings) {
        EXPECT_EQ(end["width"], width) << where;
        EXPECT_EQ(end["turn_for_width_and_height"], turn) << where;
      }
      width = end["width"];
      height = end["height"];
      turn = end["turn_for_width_and_height"];
      shown_before = shown;
      shown = now;
    }
  }
  // The runs did roam the menus: the checks above were met, not skipped.
  EXPECT_GE(ticks, 4000u);
  EXPECT_GT(changes, 100);
  EXPECT_GT(first_ticks, 0);
}

}  // namespace
}  // namespace brakmor::test
