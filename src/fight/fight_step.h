#pragma once
#include <array>
#include <optional>

#include "common/fight_input.h"
#include "fighter/tick_events.h"

namespace brakmor {

class Camera;
class Fight;
class Fighter;
struct FighterKind;

// The parts of one fight that a tick steps: player one's fighter, the opponent, the fight between them
// and the camera that follows player one.
struct FightParts {
  Fighter& me;
  Fighter& him;
  Fight& fight;
  Camera& camera;
};

// A fighter at one moment of a tick, as plain values: what the fight's sounds tell a move by.
struct FighterMoment {
  const FighterKind* kind;
  bool on_ground;
  bool moves;  // alive, or still in the air: its move runs
  int health;
  std::optional<int> shot;
  bool attacking;  // the attack is held in the inputs the fighter goes by
};

// Player one's fighter, then the opponent.
using FighterMoments = std::array<FighterMoment, 2>;

// How far one tick's rules went.
enum class FightMotion {
  Fought,     // both alive: both moved, then the strikes were resolved
  Settled,    // decided, someone still in the air: both moved, no strike counts
  StoodStill  // decided and both down: nothing moved
};

// What one tick of a fight did, for whoever draws it and sounds it.
struct FightTickReport {
  TickEvents events;
  FightMotion motion = FightMotion::StoodStill;
  bool decided_before = false;
  bool decided = false;
  FighterMoments before{};      // as the tick began, its inputs taken
  FighterMoments moved{};       // after both moved; as before when nothing moved
  FighterMoments after_hits{};  // after the strikes were resolved; as moved when none were
};

// One tick of a fight's rules: each fighter takes its seat's input, both move, the strikes land, the
// camera follows; a decided fight settles instead. Draws nothing; run again after a restore, it does
// the same again.
FightTickReport step_fight(const FightParts& parts, const TickInputs& inputs);

}  // namespace brakmor
