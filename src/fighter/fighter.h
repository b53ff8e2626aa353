#pragma once
#include <memory>
#include <string>

#include "common/fight_input.h"
#include "common/random.h"
#include "fighter/action_sets.h"
#include "fighter/computer_strength.h"
#include "fighter/fighter_state.h"
#include "fighter/tick_events.h"

namespace brakmor {

struct FighterKind;
class FrameSelector;

// A fighter's four inputs for one tick, decoded once from its seat's input.
struct Inputs {
  bool left = false;
  bool right = false;
  bool jump = false;
  bool attack = false;
};

// One combatant: Rumble, Rak or Glaid. One implementation; the kind's differences are data.
// Its rule state is a plain value (FighterState); what is left here is wiring. It draws nothing.
class Fighter : public FighterState {
 public:
  // `seat` is what the fighter's seat holds as it is built: the first frame is chosen by it.
  Fighter(const FighterKind& kind, Random& random, int x, bool right, int width, Control control, Fighter* notII,
          FightInput seat = 0);
  ~Fighter();
  Fighter(const Fighter&) = delete;
  Fighter& operator=(const Fighter&) = delete;

  // This tick's input from the fighter's seat, taken before any other step of the tick; the computer's
  // fighter goes by its action code instead.
  void take_input(FightInput seat);
  void update_frame();
  void punching(TickEvents& events);
  void moving(TickEvents& events);
  int creating_a();
  // Back where a fight starts it, at x facing `right`, with full health and nothing under way.
  void back_to_start(int x, bool right);
  // This tick's inputs, as take_input() decoded them (the computer's: from the action code `a`).
  const Inputs& inputs() const { return in_; }

  const FighterKind& kind;
  Random& random;

  std::string name;
  const ActionSets& actions = kActionSets;
  Fighter* notII;
  // How the computer's fighter decides; the match sets it, so it is not part of the fighter's state.
  ComputerStrength strength = ComputerStrength::Normal;
  std::unique_ptr<FrameSelector> animator;

 private:
  void decode(FightInput seat);
  void step_sideways(const Inputs& in);
  void ground_attack(TickEvents& events);
  void air_attack(TickEvents& events);
  void step_winner_frame();
  // The computer's next action code at each strength.
  int decided_code(int d);
  int decided_code_easy(int d);
  int decided_code_hard(int d);

  Inputs in_;
};

// Builds the kind at a roster index (0 Rumble, 1 Rak, 2 Glaid).
std::unique_ptr<Fighter> make_fighter(int roster_index, Random& random, int x, bool right, int width, Control control,
                                      Fighter* notII, FightInput seat = 0);

}  // namespace brakmor
