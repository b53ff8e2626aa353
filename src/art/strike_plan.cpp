#include "art/strike_plan.h"

#include <stdexcept>

namespace brakmor::art {

namespace {
// Long enough for every counter and every rhythm of the game to meet in every phase.
constexpr int Ticks = 600;

bool strikes(const StrikeRule& rule, int counter) { return (counter + rule.offset) % rule.period == 0; }

// A held ground attack, started again and again after pauses of any length: the strike counter starts
// from 0 with every hold, the frame counter only where the kind starts its attack afresh.
void ground_shown(const FrameCycle& cycle, bool restarts, const StrikeRule& rule, int block_first,
                  std::set<int>& shown) {
  int counter = cycle.start;
  for (int hold = 1; hold <= 2 * rule.period * (cycle.wrap - cycle.restart + 1); ++hold) {
    if (restarts) counter = cycle.start;
    int before = -1;
    for (int tick = 1; tick <= hold; ++tick) {
      const int frame = step_cycle(counter, cycle);
      if (strikes(rule, tick) && before >= 0) shown.insert(before - block_first);
      before = frame;
    }
  }
}

// In the air the frame counter and the strike counter both advance on every air-attack tick and on no
// other, so along one facing they keep step for the fighter's whole life.
void air_shown(const FrameCycle& cycle, const StrikeRule& rule, int block_first, std::set<int>& shown) {
  int counter = cycle.start;
  int before = -1;
  for (int tick = 1; tick <= Ticks; ++tick) {
    const int frame = step_cycle(counter, cycle);
    if (strikes(rule, tick) && before >= 0) shown.insert(before - block_first);
    before = frame;
  }
}
}  // namespace

StrikeSight strike_sight(const FighterKind& kind, const GalleryLayout& layout, Pose pose) {
  const int first = layout.first_index(pose), length = layout.length(pose);
  const FrameCycles& c = kind.cycles;
  StrikeSight sight;
  const StrikeRule* rule = nullptr;
  if (pose == Pose::GroundAttack) {
    rule = &kind.ground_strike;
    ground_shown(c.ground_attack_right, c.restarts_ground_attack, *rule, first, sight.shown);
    ground_shown(c.ground_attack_left, c.restarts_ground_attack, *rule, first + length, sight.shown);
  } else if (pose == Pose::AirAttack) {
    rule = &kind.air_strike;
    air_shown(c.air_attack_right, *rule, first, sight.shown);
    air_shown(c.air_attack_left, *rule, first + length, sight.shown);
  } else {
    throw std::logic_error("only the attack poses strike");
  }
  sight.right = {double(rule->right_dx), double(rule->dy)};
  sight.left = {double(layout.frame_width - 1 - rule->left_dx), double(rule->dy)};
  return sight;
}

Point rifle_overlay(const FighterKind& kind) {
  if (!kind.rifle) throw std::logic_error("this kind draws no rifle over its frames");
  return {double(kind.rifle->right_dx), double(kind.rifle->dy)};
}

}  // namespace brakmor::art
