#include "art/strike_plan.h"

#include <stdexcept>
#include <utility>

#include "fighter/jump_rules.h"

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
// Every picture of a block that a pair of cycles (facing right, facing left) shows, however long it runs.
std::set<int> cycle_shown(const FrameCycle& right, const FrameCycle& left, int block_first, int length) {
  std::set<int> shown;
  const std::pair<const FrameCycle*, int> facings[] = {{&right, block_first}, {&left, block_first + length}};
  for (const auto& [cycle, first] : facings) {
    int counter = cycle->start;
    for (int tick = 0; tick < Ticks; ++tick) shown.insert(step_cycle(counter, *cycle) - first);
  }
  return shown;
}

// The strike point of a rule on a picture drawn `lift` px below the place the strike is counted from.
StrikeSight sighted(const StrikeRule& rule, const GalleryLayout& layout, double lift, std::set<int> shown) {
  StrikeSight sight;
  sight.shown = std::move(shown);
  sight.right = {double(rule.right_dx), rule.dy - lift};
  sight.left = {double(layout.frame_width - 1 - rule.left_dx), rule.dy - lift};
  return sight;
}
}  // namespace

StrikeSight strike_sight(const FighterKind& kind, const GalleryLayout& layout, Pose pose) {
  const int first = layout.first_index(pose), length = layout.length(pose);
  const FrameCycles& c = kind.cycles;
  std::set<int> shown;
  const StrikeRule* rule = nullptr;
  if (pose == Pose::GroundAttack) {
    rule = &kind.ground_strike;
    ground_shown(c.ground_attack_right, c.restarts_ground_attack, *rule, first, shown);
    ground_shown(c.ground_attack_left, c.restarts_ground_attack, *rule, first + length, shown);
  } else if (pose == Pose::AirAttack) {
    rule = &kind.air_strike;
    air_shown(c.air_attack_right, *rule, first, shown);
    air_shown(c.air_attack_left, *rule, first + length, shown);
  } else {
    throw std::logic_error("only the attack poses strike");
  }
  return sighted(*rule, layout, 0, std::move(shown));
}

std::vector<StrikeSight> strike_sights(const FighterKind& kind, const GalleryLayout& layout, Pose pose) {
  const FrameCycles& c = kind.cycles;
  const int first = layout.first_index(pose), length = layout.length(pose);
  std::vector<StrikeSight> ways;
  const auto add = [&](const StrikeRule& rule, double lift, std::set<int> shown) {
    if (!shown.empty()) ways.push_back(sighted(rule, layout, lift, std::move(shown)));
  };
  // The strike counter of a ground hold starts from 0 with every hold; the air strike counter carries over
  // from jump to jump, so any air-attack tick, a jump's first among them, may be a strike.
  const bool hold_starts_striking = strikes(kind.ground_strike, 1);
  switch (pose) {
    case Pose::GroundAttack:
      ways.push_back(strike_sight(kind, layout, pose));
      add(kind.air_strike, kLandingSpeedD, cycle_shown(c.ground_attack_right, c.ground_attack_left, first, length));
      break;
    case Pose::AirAttack:
      ways.push_back(strike_sight(kind, layout, pose));
      break;
    case Pose::Idle:
    case Pose::Walk: {
      const bool idle = pose == Pose::Idle;
      const std::set<int> shown = idle ? cycle_shown(c.idle_right, c.idle_left, first, length)
                                       : cycle_shown(c.walk_right, c.walk_left, first, length);
      if (hold_starts_striking) add(kind.ground_strike, 0, shown);
      add(kind.air_strike, kLandingSpeedD, shown);
      // A jump on the fight's very first tick rises by the kind's own first speed, from the stance the
      // fighter was built with; its air strike counter is then at its start.
      if (idle && strikes(kind.air_strike, 1) && kind.speedD != kLandingSpeedD) {
        int right = c.idle_right.start, left = c.idle_left.start;
        add(kind.air_strike, kind.speedD,
            {step_cycle(right, c.idle_right) - first, step_cycle(left, c.idle_left) - first - length});
      }
      break;
    }
    case Pose::Jump:
      add(kind.air_strike, 0, {c.jump_right - first, c.jump_left - first - length});
      break;
  }
  return ways;
}

Point rifle_overlay(const FighterKind& kind) {
  if (!kind.rifle) throw std::logic_error("this kind draws no rifle over its frames");
  return {double(kind.rifle->right_dx), double(kind.rifle->dy)};
}

}  // namespace brakmor::art
