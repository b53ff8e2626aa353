// Every rule field counts: changing any one of them changes the checksum, and the report of the first
// differing field names it. The fields come from the same lists the checksum walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Glaid_code/Glaid.h"
#include "Rak_code/Rak.h"
#include "Rumble_code/Rumble.h"
#include "igra/snapshot_fields.h"

namespace brakmor {
namespace {

// A state in the middle of a fight, with no field at a value a change could be confused with.
Snapshot fight_under_way() {
  Snapshot s;
  s.game.current = kFightScreen;
  s.game.width = 1200;
  s.game.height = 800;
  s.game.sound_cues.start("jump");
  s.random = {0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};
  s.fight = FightSnapshot{};
  s.fight->one.kind = &Rak;
  s.fight->two.kind = &Glaid;
  s.fight->two.rules.shot = 3;
  s.fight->two.rules.control = Control::Computer;
  // The Replays screen's part, there only while that screen is shown, here so that its fields count too.
  s.game.replays = ReplaysState{};
  // The settings' Controls or Sound page, there only while one is shown, here so that its fields count too.
  s.game.settings_pages = SettingsPagesState{kSoundSettingsPage, 3, true, 22};
  // The Online screen's part likewise, and what was typed, which counts only when there is some.
  s.game.online = OnlineMenuState{};
  s.game.input.typed = "127.0.0.1";
  s.game.input.erased = 1;
  // A match in use, so that its fields count too.
  s.game.match = start_match({3, 60, ComputerStrength::Hard});
  // Training's part, there only while training is shown, with a recording, and a dummy's mode by word.
  s.game.training = TrainingScreenState{};
  s.game.training->rules.recorded = {kMoveLeft, kJump | kAttack};
  s.game.input.dummy_mode = "walk";
  return s;
}

// One change of a field's value; arrays are changed one element at a time, so `nth` picks which.
struct Change {
  int nth;
  int count = 0;  // how many changes the field offers
  bool made = false;

  void flip(bool& b) { b = !b; }
  template <typename T>
  void one(T& f) {
    count = 1;
    if (nth != 0) return;
    made = true;
    change(f);
  }
  template <std::size_t N>
  void apply(std::array<bool, N>& flags) {
    count = static_cast<int>(N);
    if (nth >= count) return;
    made = true;
    flip(flags[static_cast<std::size_t>(nth)]);
  }
  template <typename T>
  void apply(T& f) {
    one(f);
  }

  static void change(int& v) { v += 7; }
  static void change(bool& v) { v = !v; }
  static void change(double& v) { v += 0.5; }
  static void change(std::uint64_t& v) { v ^= 0x10; }
  static void change(Opponent& v) { v = v == Opponent::Computer ? Opponent::SecondPlayer : Opponent::Computer; }
  static void change(Control& v) { v = v == Control::PlayerOne ? Control::SecondPlayer : Control::PlayerOne; }
  static void change(ComputerStrength& v) {
    v = v == ComputerStrength::Easy ? ComputerStrength::Hard : ComputerStrength::Easy;
  }
  static void change(RoundOutcome& v) { v = v == RoundOutcome::Draw ? RoundOutcome::PlayerOne : RoundOutcome::Draw; }
  static void change(std::optional<int>& v) { v = v ? std::nullopt : std::optional<int>(0); }
  static void change(std::optional<std::string_view>& v) {
    v = v ? std::nullopt : std::optional<std::string_view>("fight");
  }
  static void change(std::vector<std::string_view>& v) { v.push_back("land"); }
  static void change(const FighterKind*& k) { k = k == &Rumble ? &Rak : &Rumble; }
  static void change(std::optional<FightSnapshot>& f) { f.reset(); }
  static void change(std::optional<ReplaysState>& r) { r.reset(); }
  static void change(std::optional<SettingsPagesState>& p) { p.reset(); }
  static void change(std::optional<OnlineMenuState>& o) { o.reset(); }
  static void change(std::optional<TrainingScreenState>& t) { t.reset(); }
  static void change(DummyMode& m) { m = m == DummyMode::Walk ? DummyMode::Playback : DummyMode::Walk; }
  static void change(std::vector<FightInput>& inputs) { inputs.push_back(kMoveRight); }
  static void change(std::string& text) { text += "7"; }
  static void change(OnlinePage& p) { p = p == OnlinePage::Join ? OnlinePage::Choice : OnlinePage::Join; }
  static void change(OnlineAsk& a) { a = a == OnlineAsk::Host ? OnlineAsk::Nothing : OnlineAsk::Host; }
};

struct Case {
  std::string field;
  int nth;
};

// Every change the lists offer, by field name: one per field, one per element of an array.
std::vector<Case> every_change() {
  Snapshot s = fight_under_way();
  std::vector<Case> cases;
  for_each_rule_field(s, [&](const std::string& name, auto& field) {
    Change probe{1 << 20};
    probe.apply(field);
    for (int k = 0; k < probe.count; ++k) cases.push_back({name, k});
  });
  return cases;
}

TEST(ChecksumFields, NamesAreUniqueAndCoverEveryPart) {
  Snapshot s = fight_under_way();
  std::vector<std::string> names;
  for_each_rule_field(s, [&](const std::string& name, auto&) { names.push_back(name); });
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  // One field from each struct's list, under its full name; the screens' own parts stand unprefixed.
  for (const char* expected : {"current",
                               "chousen_character_second",
                               "turn_for_width_and_height",
                               "waiting_for_pad",
                               "fight_ticks",
                               "keys_place_arrow",
                               "replays",
                               "replays.confirming_delete",
                               "settings_pages",
                               "settings_pages.listening",
                               "online",
                               "online.address",
                               "input.typed",
                               "input.dummy_mode",
                               "training",
                               "training.fighting",
                               "training.dummy",
                               "training.recorded",
                               "training.since_hit[1]",
                               "input.erased",
                               "input.seat_filled",
                               "sound_cues.hover_seen",
                               "audio.muted",
                               "random.increment",
                               "fight",
                               "p1.kind",
                               "p1.heart.y",
                               "p2.shot",
                               "p2.frames.njpl",
                               "camera.bg_xright",
                               "match.options.computer",
                               "match.wins[1]",
                               "match.clock",
                               "match.over"})
    EXPECT_NE(std::ranges::find(names, expected), names.end()) << expected;
}

TEST(ChecksumFields, ChangingAnyFieldChangesTheChecksumAndIsNamed) {
  const Snapshot base = fight_under_way();
  const std::uint64_t base_sum = checksum(base);
  const std::vector<Case> cases = every_change();
  ASSERT_GT(cases.size(), 100u);
  for (const Case& c : cases) {
    Snapshot changed = base;
    int made = 0;
    for_each_rule_field(changed, [&](const std::string& name, auto& field) {
      if (name != c.field) return;
      Change change{c.nth};
      change.apply(field);
      made += change.made;
    });
    ASSERT_EQ(made, 1) << c.field << " #" << c.nth;
    EXPECT_NE(checksum(changed), base_sum) << c.field << " #" << c.nth;
    EXPECT_EQ(first_difference(base, changed).rfind(c.field + ": ", 0), 0u)
        << c.field << " #" << c.nth << " reported as '" << first_difference(base, changed) << "'";
  }
}

// The plain fight's options leave the match out of the checksum altogether, so a fight played with them
// hashes as it did before matches existed; once any option is set, the match counts.
TEST(ChecksumFields, AMatchCountsOnlyOnceItsOptionsAreInUse) {
  Snapshot plain = fight_under_way();
  plain.game.match = MatchState{};
  std::vector<std::string> names;
  for_each_rule_field(plain, [&](const std::string& name, auto&) { names.push_back(name); });
  EXPECT_TRUE(std::ranges::none_of(names, [](const std::string& n) { return n.starts_with("match"); }));
  Snapshot easy = plain;
  easy.game.match = start_match({1, 0, ComputerStrength::Easy});
  EXPECT_NE(checksum(easy), checksum(plain));
  EXPECT_NE(first_difference(plain, easy), "");
}

// The settings' pages count only while one is shown: every run that never turns to them hashes as before.
TEST(ChecksumFields, TheSettingsPagesCountOnlyWhileOneIsShown) {
  Snapshot first_page = fight_under_way();
  first_page.game.settings_pages.reset();
  std::vector<std::string> names;
  for_each_rule_field(first_page, [&](const std::string& name, auto&) { names.push_back(name); });
  EXPECT_TRUE(std::ranges::none_of(names, [](const std::string& n) { return n.starts_with("settings_pages."); }));
  Snapshot controls = first_page;
  controls.game.settings_pages = SettingsPagesState{};
  EXPECT_NE(checksum(controls), checksum(first_page));
  EXPECT_EQ(first_difference(first_page, controls), "settings_pages: none vs 1");
}

// Training counts only while it is shown, and a dummy's mode by word only in a tick that asks for one:
// every run without them hashes as before.
TEST(ChecksumFields, TrainingCountsOnlyWhileItIsShown) {
  Snapshot elsewhere = fight_under_way();
  elsewhere.game.training.reset();
  elsewhere.game.input.dummy_mode.clear();
  std::vector<std::string> names;
  for_each_rule_field(elsewhere, [&](const std::string& name, auto&) { names.push_back(name); });
  EXPECT_TRUE(std::ranges::none_of(
      names, [](const std::string& n) { return n.starts_with("training.") || n == "input.dummy_mode"; }));
  Snapshot training = elsewhere;
  training.game.training = TrainingScreenState{};
  EXPECT_NE(checksum(training), checksum(elsewhere));
  EXPECT_EQ(first_difference(elsewhere, training), "training: none vs 1");
}

TEST(ChecksumFields, AnUnchangedCopyAgrees) {
  const Snapshot base = fight_under_way();
  const Snapshot copy = base;
  EXPECT_EQ(checksum(copy), checksum(base));
  EXPECT_EQ(first_difference(base, copy), "");
}

}  // namespace
}  // namespace brakmor
