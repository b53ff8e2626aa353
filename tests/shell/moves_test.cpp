// Each kind's moves as brakmor-sim --frame-data prints them, held against what a fight shows: the runner's
// trace of the same held attack, and the README's table.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fighter/fighter_kind.h"
#include "roster/roster.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using json = nlohmann::json;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the runner prints for --frame-data, read once for all the cases here.
const json& frame_data() {
  static const json data = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("brakmor-moves-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Result r = run_sim(dir, "--frame-data", "");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return json::parse(r.out);
  }();
  return data;
}

const json& move_of(int kind, const char* move) { return frame_data().at(static_cast<std::size_t>(kind)).at(move); }

// One side of a runner fight: its keys in the script, its place in the trace and the word its landed strikes
// write ("struck" by player one, or by the opponent).
struct Side {
  const char* trace_key;
  const char* left;
  const char* right;
  const char* jump;
  const char* attack;
  const char* struck;
  bool facing_right;  // where the fight starts it
};
const Side kPlayerOne{"p1", "F", "H", "T", "X", "игрок попал", true};
const Side kSecondPlayer{"p2", "Left", "Right", "Up", "K", "ИИ попал", false};

// A script built tick by tick, written as runs of equal input.
struct Script {
  std::vector<std::string> ticks;
  void add(int count, const std::string& keys) {
    for (int i = 0; i < count; ++i) ticks.push_back(keys);
  }
  std::string text() const {
    std::string out;
    for (std::size_t i = 0; i < ticks.size();) {
      std::size_t j = i;
      while (j < ticks.size() && ticks[j] == ticks[i]) ++j;
      out += std::to_string(j - i) + (ticks[i].empty() ? "" : " " + ticks[i]) + "\n";
      i = j;
    }
    return out;
  }
};

constexpr int kHeld = 20;  // one second of the game's ticks

// The held attack as the frame data defines it: from a standing start the attack key goes down and is held
// a second; from a jump the jump key goes down with it and stays down while the fighter is in the air (up to
// and with the landing tick). Returns the script's index of the press.
int hold_attack(Script& s, const Side& side, bool air, int landing) {
  s.add(2, "");  // a standing start
  const int press = static_cast<int>(s.ticks.size());
  for (int t = 0; t < kHeld || (air && t <= landing); ++t) {
    std::string keys;
    if (air && t <= landing) keys = side.jump;
    if (t < kHeld) keys += std::string(keys.empty() ? "" : " ") + side.attack;
    s.ticks.push_back(keys);
  }
  return press;
}

bool on_ground(const json& f) { return f["y"].get<double>() >= f["dno"].get<double>(); }

bool shows_idle(const json& f, int kind) {
  const GalleryLayout& g = *kRoster[kind].layout;
  const int first = g.first_index(Pose::Idle) + (f["right"].get<bool>() ? 0 : g.length(Pose::Idle));
  const int frame = f["frame"];
  return frame >= first && frame < first + g.length(Pose::Idle);
}

struct Pairing {
  int first;
  int second;
};

std::string pairing_name(const ::testing::TestParamInfo<Pairing>& info) {
  return std::string(kRoster[info.param.first].name) + "_" + std::string(kRoster[info.param.second].name);
}

class HeldAttack : public SimDir, public ::testing::WithParamInterface<Pairing> {
 protected:
  std::vector<json> run(const std::string& script) {
    const Result r = run_sim(dir,
                             "--fight " + std::string(kRoster[GetParam().first].name) + "," +
                                 std::string(kRoster[GetParam().second].name) + " --second --trace trace.jsonl",
                             script);
    EXPECT_EQ(r.status, 0) << r.err;
    return trace();
  }
};

// Every pairing, both ways round: player one's kind attacks facing right (its reach facing right), the second
// player's facing left (its reach facing left), each against the other standing still. A strike is judged
// against the standing opponent's heart, which every kind holds at its own place, so the pairing is not
// assumed away: each of the nine is played.
TEST_P(HeldAttack, FrameDataIsWhatTheTraceOfTheHeldAttackShows) {
  for (const bool attacker_is_first : {true, false}) {
    const Side& side = attacker_is_first ? kPlayerOne : kSecondPlayer;
    const char* dummy_key = attacker_is_first ? "p2" : "p1";
    const int kind = attacker_is_first ? GetParam().first : GetParam().second;
    for (const bool air : {false, true}) {
      SCOPED_TRACE(std::string(kRoster[kind].name) + (air ? " air" : " ground") + " as " + side.trace_key);
      const json& m = move_of(kind, air ? "air" : "ground");
      const int landing = air ? m.at("landing").get<int>() : 0;
      const int recovery = m.at("recovery");
      const std::vector<int> strikes = m.at("strikes");
      ASSERT_FALSE(strikes.empty());
      ASSERT_TRUE(m.at("damage").is_number()) << "no damage measured";

      // In place, where the fight starts both: where and when the strike points are live, and the recovery.
      Script probe;
      const int press = hold_attack(probe, side, air, landing);
      probe.add(recovery + 1, "");
      const std::vector<json> t = run(probe.text());
      ASSERT_EQ(t.size(), probe.ticks.size());
      auto at = [&](int tick) -> const json& { return t[static_cast<std::size_t>(press + tick)][side.trace_key]; };
      std::vector<int> live;
      std::optional<int> farthest;
      for (int tick = 0; tick < kHeld; ++tick) {
        const json& f = at(tick);
        if (!f["hit"].get<bool>() || on_ground(f) == air) continue;
        live.push_back(tick);
        const int ahead = side.facing_right ? f["xp"].get<int>() - f["heart"][0].get<int>()
                                            : f["heart"][0].get<int>() - f["xp"].get<int>();
        farthest = std::max(farthest.value_or(ahead), ahead);
      }
      EXPECT_EQ(live, strikes);
      EXPECT_EQ(m.at("first_strike"), strikes.front());
      EXPECT_EQ(farthest, m.at("reach").at(side.facing_right ? "facing_right" : "facing_left").get<int>());
      if (air) {
        int landed = 1;
        while (landed < kHeld && !on_ground(at(landed))) ++landed;
        EXPECT_EQ(landed, landing) << "the landing tick";
      }
      for (int r = 0; r <= recovery; ++r) {
        const json& f = at(kHeld + r);
        const bool ready = on_ground(f) && !f["hit"].get<bool>() && shows_idle(f, kind);
        EXPECT_EQ(ready, r == recovery) << r << " ticks after letting go";
      }

      // Walked up until the opponent's heart is on the first strike's point: the first struck line comes on
      // the first strike's tick, each strike that lands takes the damage, and the walk after the recovery
      // moves the fighter.
      const json& first = at(strikes.front());
      const int target = t.front()[dummy_key]["heart"][0];
      const int speed = kRoster[kind].kind->speed;
      const int toward = side.facing_right ? 1 : -1;
      const int walk = static_cast<int>(std::lround((target - first["xp"].get<double>()) / (toward * speed)));
      ASSERT_GE(walk, 0);
      Script placed;
      placed.add(walk, side.facing_right ? side.right : side.left);
      const int placed_press = hold_attack(placed, side, air, landing);
      placed.add(recovery, "");
      placed.add(1, side.facing_right ? side.left : side.right);
      const std::vector<json> p = run(placed.text());
      ASSERT_EQ(p.size(), placed.ticks.size());
      std::optional<int> first_struck;
      int struck_lines = 0;
      for (int tick = 0; tick < static_cast<int>(p.size()); ++tick) {
        const json& line = p[static_cast<std::size_t>(tick)];
        int landed_here = 0;
        for (const auto& out : line["out"]) landed_here += out == side.struck ? 1 : 0;
        if (landed_here == 0) continue;
        if (!first_struck) first_struck = tick - placed_press;
        struck_lines += landed_here;
        const int before = tick == 0 ? 100 : p[static_cast<std::size_t>(tick - 1)][dummy_key]["health"].get<int>();
        EXPECT_EQ(before - line[dummy_key]["health"].get<int>(), m.at("damage").get<int>())
            << "health lost on tick " << tick - placed_press;
      }
      EXPECT_EQ(first_struck, strikes.front()) << "the first struck line, in ticks from the press";
      EXPECT_GT(struck_lines, 0);
      const json& last = p.back()[side.trace_key];
      const json& before_walk = p[p.size() - 2][side.trace_key];
      EXPECT_NE(last["x"], before_walk["x"]) << "the walk right after the recovery";
    }
  }
}

std::vector<Pairing> all_pairings() {
  std::vector<Pairing> all;
  for (int a = 0; a < kRosterSize; ++a)
    for (int b = 0; b < kRosterSize; ++b) all.push_back({a, b});
  return all;
}
INSTANTIATE_TEST_SUITE_P(Pairings, HeldAttack, ::testing::ValuesIn(all_pairings()), pairing_name);

// The README's "Moves" table is the one the rules give now: a rule that changes a move changes the table,
// and this says where.
TEST(Moves, TheReadmeTableIsWhatTheRunnerPrints) {
  const auto dir = std::filesystem::temp_directory_path() / ("brakmor-moves-md-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Result r = run_sim(dir, "--frame-data --markdown", "");
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> printed = lines_of(r.out);
  ASSERT_GT(printed.size(), 2u);

  std::vector<std::string> readme;
  bool in_section = false;
  for (const std::string& line : lines_of(slurp(std::string(BRAKMOR_SOURCE) + "/README.md"))) {
    if (line.rfind("#", 0) == 0) in_section = line == "### Moves";
    if (in_section && line.rfind("|", 0) == 0) readme.push_back(line);
  }
  ASSERT_FALSE(readme.empty()) << "README.md has no table under \"### Moves\"";
  std::string diff;
  for (std::size_t i = 0; i < std::max(printed.size(), readme.size()); ++i) {
    const std::string a = i < readme.size() ? readme[i] : "(nothing)";
    const std::string b = i < printed.size() ? printed[i] : "(nothing)";
    if (a != b) diff += "README:  " + a + "\nprinted: " + b + "\n";
  }
  EXPECT_TRUE(diff.empty()) << "the README's Moves table differs from brakmor-sim --frame-data --markdown; paste "
                               "its output under \"### Moves\":\n"
                            << diff;
}

// The JSON's shape: one object per kind in the roster's order, the keys in one order, whatever the values.
TEST(Moves, TheJsonHasOneObjectPerKindWithItsKeysInOrder) {
  const auto dir = std::filesystem::temp_directory_path() / ("brakmor-moves-json-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Result r = run_sim(dir, "--frame-data", "");
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto all = nlohmann::ordered_json::parse(r.out);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kRosterSize));
  auto keys = [](const nlohmann::ordered_json& j) {
    std::vector<std::string> k;
    for (const auto& [key, value] : j.items()) k.push_back(key);
    return k;
  };
  const std::vector<std::string> move_keys = {"first_strike", "strikes", "damage", "reach", "recovery"};
  std::vector<std::string> air_keys = move_keys;
  air_keys.push_back("landing");
  for (int i = 0; i < kRosterSize; ++i) {
    const auto& k = all[static_cast<std::size_t>(i)];
    EXPECT_EQ(k["kind"], std::string(kRoster[i].name));
    EXPECT_EQ(keys(k), (std::vector<std::string>{"kind", "ground", "air"}));
    EXPECT_EQ(keys(k["ground"]), move_keys);
    EXPECT_EQ(keys(k["air"]), air_keys);
    EXPECT_EQ(keys(k["ground"]["reach"]), (std::vector<std::string>{"facing_right", "facing_left"}));
  }
}

// --frame-data stands alone: another option beside it is a usage error, as is --markdown without it.
TEST(Moves, FrameDataTakesNothingElse) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--frame-data --seed 3", "brakmor-sim: --frame-data takes nothing else but --markdown\n"},
      {"--frame-data --fight Rak,Glaid", "brakmor-sim: --frame-data takes nothing else but --markdown\n"},
      {"--frame-data script.txt", "brakmor-sim: --frame-data takes nothing else but --markdown\n"},
      {"--markdown", "brakmor-sim: --markdown goes with --frame-data\n"},
  };
  const auto dir = std::filesystem::temp_directory_path() / ("brakmor-moves-use-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = run_sim(dir, c.args, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines_of(r.err).front() + "\n", c.says);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brakmor::test
