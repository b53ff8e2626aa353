#include <map>

#include "support/run_sim.h"

namespace brakmor::test {
namespace {

using Heard = std::map<int, std::vector<std::string>>;  // tick -> the effects started on it

Heard heard_in(const std::vector<nlohmann::json>& trace) {
  Heard heard;
  for (const auto& t : trace)
    if (!t["sounds"].empty()) heard[t["tick"].get<int>()] = t["sounds"].get<std::vector<std::string>>();
  return heard;
}

struct Scene {
  const char* name;
  const char* args;
  const char* script;
  Heard expected;  // every effect of the run, and nothing else
};

void PrintTo(const Scene& s, std::ostream* out) { *out << s.name; }

class SoundCue : public SimDir, public ::testing::WithParamInterface<Scene> {};

TEST_P(SoundCue, StartsOnItsTicksAndNowhereElse) {
  const Scene& s = GetParam();
  const Result r = run_sim(dir, std::string(s.args) + " --trace trace.jsonl", s.script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = this->trace();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(heard_in(trace), s.expected);
  // The sounds come after every field that was there before them, the music last.
  const std::string raw = slurp(dir / "trace.jsonl");
  const std::string first_line = raw.substr(0, raw.find('\n'));
  EXPECT_NE(first_line.find("\"p2\":"), std::string::npos);
  EXPECT_LT(first_line.find("\"p2\":"), first_line.find("\"sounds\":"));
  EXPECT_LT(first_line.find("\"sounds\":"), first_line.find("\"music\":"));
}

// Two players far apart (no strike can land), so each scene hears only what it scripts.
INSTANTIATE_TEST_SUITE_P(
    Fights, SoundCue,
    ::testing::Values(
        // A held attack is heard on its first tick only; a new press is heard again.
        Scene{"RumblesHeldJabIsHeardOnce",
              "--fight Rumble,Rak --second",
              "12 X\n2\n3 X\n",
              {{1, {"attack_rumble"}}, {15, {"attack_rumble"}}}},
        Scene{"RaksClaw", "--fight Rak,Glaid --second", "5 X\n", {{1, {"attack_rak"}}}},
        Scene{"GlaidsGroundShot", "--fight Glaid,Rak --second", "8 X\n", {{1, {"attack_glaid"}}}},
        Scene{"TheSecondPlayersAttack", "--fight Rak,Rumble --second", "4 K\n", {{1, {"attack_rumble"}}}},
        Scene{"BothAttackOnOneTick", "--fight Rak,Glaid --second", "3 X K\n", {{1, {"attack_rak", "attack_glaid"}}}},
        // A hop is down on its tenth tick; a held jump lands on tick 19 and is off again on 20.
        Scene{"AHopJumpsAndLands", "--fight Rak,Rak --second", "1 T\n10\n", {{1, {"jump"}}, {10, {"land"}}}},
        Scene{"AHeldJumpBounces",
              "--fight Glaid,Rak --second",
              "20 Up\n",
              {{1, {"jump"}}, {19, {"land"}}, {20, {"jump"}}}},
        Scene{"RumblesFirstJumpIsLower",
              "--fight Rumble,Rak --second",
              "17 T\n",
              {{1, {"jump"}}, {16, {"land"}}, {17, {"jump"}}}},
        // Glaid in the air: one report per bullet, every ten air-attack ticks, not per tick of flight.
        Scene{"GlaidsAirShots",
              "--fight Glaid,Rak --second",
              "18 T X\n2\n",
              {{1, {"jump", "shot_glaid"}}, {11, {"shot_glaid"}}, {19, {"land"}}}},
        Scene{"RaksAirClaw", "--fight Rak,Glaid --second", "1 T X\n9\n", {{1, {"jump", "attack_rak"}}, {10, {"land"}}}},
        // Mute changes what is heard, never what is started.
        Scene{"MutedTheSame",
              "--fight Rak,Glaid --second",
              "1 M\n1 T X\n9\n",
              {{2, {"jump", "attack_rak"}}, {11, {"land"}}}},
        // The menus: the pointer arriving on an item (again after leaving it), a click that acts, START.
        Scene{"Menus",
              "",
              "1 @150,300\n2 @150,300\n1 @150,450\n1 @150,600\n1 @700,700\n1 @150,600\n"
              "1 @150,300\n1 @150,300 tap\n1 @600,100\n1 @55,420 down\n2 @55,420 down\n1 @600,720 tap\n",
              {{1, {"menu_hover"}},
               {4, {"menu_hover"}},
               {5, {"menu_hover"}},
               {7, {"menu_hover"}},
               {8, {"menu_hover"}},
               {9, {"menu_click"}},
               {11, {"menu_click"}},
               {14, {"menu_start"}}}},
        // Apply acts while held, but its click is heard once per press.
        Scene{"SettingsApplyHeld",
              "",
              "1 @150,450 tap\n1 @600,100\n4 @550,450 down\n1 @600,100\n",
              {{1, {"menu_hover", "menu_click"}}, {3, {"menu_click"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole fights: every hit line the game writes is heard on its tick, the deciding one heavier; the
// knockout on the decision, the winner's phrase after it; the music follows the screens.
class FightSounds : public SimDir, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(FightSounds, FollowTheHitLinesAndTheDecision) {
  const auto& [script, args] = GetParam();
  // The whole replay, with a wait on the verdict before Space so that the winner's phrase comes.
  std::string text = slurp(std::string(BRAKMOR_GOLDEN) + "/" + script);
  const auto space = text.rfind("5 Space");
  ASSERT_NE(space, std::string::npos);
  text.insert(space, "40\n");
  const Result r = run_sim(dir, std::string(args) + " --trace trace.jsonl", text);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = this->trace();
  int player_hits = 0, computer_hits = 0, knockouts = 0;
  int decided_at = 0, back_at = 0;
  for (const auto& t : trace) {
    const auto out = t["out"].get<std::vector<std::string>>();
    const auto sounds = t["sounds"].get<std::vector<std::string>>();
    const int tick = t["tick"];
    const auto lines = [&](const std::string& l) { return std::count(out.begin(), out.end(), l); };
    const auto heard = [&](const std::string& s) { return std::count(sounds.begin(), sounds.end(), s); };
    player_hits += lines("игрок попал");
    computer_hits += lines("ИИ попал");
    const bool deciding = lines("deapth") > 0;
    EXPECT_EQ(heard("hit") + heard("hit_final"), lines("игрок попал") + lines("ИИ попал")) << "tick " << tick;
    EXPECT_EQ(heard("hit_final"), deciding ? 1 : 0) << "tick " << tick;
    EXPECT_EQ(heard("knockout"), deciding ? 1 : 0) << "tick " << tick;
    knockouts += heard("knockout");
    if (deciding) decided_at = tick;
    if (decided_at && !back_at && t["current"] == 0) back_at = tick;
    // The music: the menus', the fight's until the decision, then none until the menu again.
    const bool fighting = t["current"] == 1;
    if (!fighting)
      EXPECT_EQ(t["music"], "menu") << "tick " << tick;
    else if (decided_at)
      EXPECT_TRUE(t["music"].is_null()) << "tick " << tick;
    else
      EXPECT_EQ(t["music"], "fight") << "tick " << tick;
    if (heard("winner")) {
      EXPECT_EQ(tick, decided_at + 24);
    }
  }
  EXPECT_GT(player_hits, 0);
  EXPECT_GT(computer_hits, 0);
  EXPECT_EQ(knockouts, 1);
  ASSERT_GT(back_at, decided_at + 24);
  const auto then = heard_in(trace)[decided_at + 24];
  EXPECT_EQ(std::count(then.begin(), then.end(), "winner"), 1);
}

INSTANTIATE_TEST_SUITE_P(Golden, FightSounds,
                         ::testing::Values(std::pair{"vs_computer.script", "--seed 13"},
                                           std::pair{"two_players.script", ""}));

}  // namespace
}  // namespace brakmor::test
