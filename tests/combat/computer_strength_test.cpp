// The computer's strengths, measured: one fixed scripted player (docs/strength.script, the one the
// README's table was measured with in the runner) against each strength over the same 30 seeds.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "camera/camera.h"
#include "common/seat_keys.h"
#include "fight/fight.h"
#include "fight/fight_step.h"
#include "fighter/fighter.h"
#include "roster/roster.h"
#include "script/script.h"

namespace brakmor::test {
namespace {

constexpr int kWidth = 1200;
constexpr int kSeeds = 30;

std::vector<sim::Directive> scripted_player() {
  std::ifstream file(std::string(BRAKMOR_SOURCE_DIR) + "/docs/strength.script");
  EXPECT_TRUE(file) << "docs/strength.script";
  return sim::parse_script(file);
}

// One fight as the runner plays `--fight Rumble,Glaid --computer LEVEL --seed SEED` with the script:
// whether player one won it before the script ran out.
bool player_wins(const std::vector<sim::Directive>& script, ComputerStrength strength, unsigned seed) {
  SeededRandom random(seed);
  DiscardedOutput lines;
  auto me = make_fighter(kRosterRumble, random, 0, true, kWidth, Control::PlayerOne, nullptr);
  auto him = make_fighter(kRosterGlaid, random, kWidth - 400, false, kWidth, Control::Computer, me.get());
  him->strength = strength;
  Fight fight(*me, *him, kWidth, lines);
  Camera camera(*me, *him, kWidth);
  sim::ScriptCarry carry;
  for (const sim::Directive& d : script) {
    for (long nth = 0; nth < d.count; ++nth) {
      if (step_fight({*me, *him, fight, camera}, seat_inputs(sim::input_for(d, nth, carry))).decided)
        return him->health <= 0;
    }
  }
  return false;
}

int wins_against(ComputerStrength strength) {
  const std::vector<sim::Directive> script = scripted_player();
  int wins = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) wins += player_wins(script, strength, seed) ? 1 : 0;
  return wins;
}

TEST(ComputerStrength, TheScriptedPlayerBeatsEasyMoreOftenThanNormalAndNormalMoreOftenThanHard) {
  const int easy = wins_against(ComputerStrength::Easy);
  const int normal = wins_against(ComputerStrength::Normal);
  const int hard = wins_against(ComputerStrength::Hard);
  RecordProperty("wins_easy_normal_hard",
                 std::to_string(easy) + " " + std::to_string(normal) + " " + std::to_string(hard));
  EXPECT_GT(easy, normal) << "easy " << easy << ", normal " << normal << " of " << kSeeds;
  EXPECT_GT(normal, hard) << "normal " << normal << ", hard " << hard << " of " << kSeeds;
}

}  // namespace
}  // namespace brakmor::test
