#pragma once
#include <memory>
#include <string>

#include "common/canvas.h"
#include "common/input.h"
#include "common/random.h"
#include "fighter/action_sets.h"
#include "fighter/fighter_state.h"
#include "fighter/gallery.h"

namespace brakmor {

struct FighterKind;
class FrameSelector;

// What a fighter reads from the world besides its own fields: this tick's keys and the dice.
struct Controls {
  const Input& input;
  Random& random;
};

// A fighter's four inputs for one tick, whichever control mode gives them.
struct Inputs {
  bool left = false;
  bool right = false;
  bool jump = false;
  bool attack = false;
};

// One combatant: Rumble, Rak or Glaid. One implementation; the kind's differences are data.
// Its rule state is a plain value (FighterState); what is left here is wiring and pictures.
class Fighter : public FighterState {
 public:
  Fighter(const FighterKind& kind, const Gallery& gallery, Controls controls, Canvas& screen, int x, bool right,
          int width, Control control, Fighter* notII);
  ~Fighter();
  Fighter(const Fighter&) = delete;
  Fighter& operator=(const Fighter&) = delete;

  void update_frame();
  void punching();
  void moving();
  int creating_a();
  void output();
  // This tick's inputs by the control mode: keys read now, or the action code `a` stored last.
  Inputs inputs() const;

  const FighterKind& kind;
  Controls controls;

  std::string name;
  Canvas& screen;
  const Gallery& gallery;  // galery, punch_image, rifle and bullet pictures
  // Drawing state that carries over: each frame stretches last frame's bar. Shared with snapshots.
  std::shared_ptr<const Picture> health_image;
  const ActionSets& actions = kActionSets;
  Fighter* notII;
  std::unique_ptr<FrameSelector> animator;

 private:
  void step_sideways(const Inputs& in);
  void ground_attack();
  void air_attack();
  void step_winner_frame();
};

// Builds the kind at a roster index (0 Rumble, 1 Rak, 2 Glaid) with that kind's gallery.
std::unique_ptr<Fighter> make_fighter(int roster_index, const Galleries& galleries, Controls controls, Canvas& screen,
                                      int x, bool right, int width, Control control, Fighter* notII);
std::unique_ptr<Fighter> make_fighter(const FighterKind& kind, const Galleries& galleries, Controls controls,
                                      Canvas& screen, int x, bool right, int width, Control control, Fighter* notII);

}  // namespace brakmor
