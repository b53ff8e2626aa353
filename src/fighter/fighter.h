#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/canvas.h"
#include "common/input.h"
#include "common/random.h"
#include "fighter/action_sets.h"
#include "fighter/gallery.h"

namespace brakmor {

struct FighterKind;
class FrameSelector;

// The point an opponent's strike must reach. y is real: a jump moves in half pixels.
struct HeartPoint {
  int x = 0;
  double y = 0;
};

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

// Roster indices of the selection screen.
inline constexpr int kRosterRumble = 0;
inline constexpr int kRosterRak = 1;
inline constexpr int kRosterGlaid = 2;

// One combatant: Rumble, Rak or Glaid. One implementation; the kind's differences are data.
class Fighter {
 public:
  Fighter(const FighterKind& kind, const Gallery& gallery, Controls controls, Canvas& screen, int x, bool right,
          int width, bool II_or_not, Fighter* notII, bool is_second_player);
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

  bool is_sec_player;
  bool is_II;
  int press = 0;
  std::string name;
  int a = 6;
  int aa = 6;
  Canvas& screen;
  int x;
  int dno;
  double y;
  int speed;
  double speedD;
  bool right;
  bool move = false;
  bool hit = false;
  int cadr = 0;
  int cadr_jump = 0;
  int health = 100;
  int damage;
  HeartPoint heart_position;
  int xp = 0;
  double yp = 0;
  const Gallery& gallery;  // galery, punch_image, rifle and bullet pictures
  Picture health_image;
  int width;
  const ActionSets& actions = kActionSets;
  Fighter* notII;
  std::unique_ptr<FrameSelector> animator;
  int frame = 0;
  std::optional<int> shot;  // Glaid only

 private:
  void step_sideways(const Inputs& in);
  void ground_attack();
  void air_attack();
  void step_winner_frame();
};

// Builds the kind at a roster index (0 Rumble, 1 Rak, 2 Glaid) with that kind's gallery.
std::unique_ptr<Fighter> make_fighter(int roster_index, const Galleries& galleries, Controls controls, Canvas& screen,
                                      int x, bool right, int width, bool II_or_not, Fighter* notII,
                                      bool is_second_player);

}  // namespace brakmor
