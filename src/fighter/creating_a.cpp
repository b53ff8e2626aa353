#include <array>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"

namespace brakmor {

namespace {

constexpr int in_range = 300;
// At close range the computer attacks or jumps, each entry equally likely.
constexpr std::array<int, 6> kCloseRangeCodes{14, 7, 11, 13, 15, 20};

// The easy computer, close by, often just stands (code 6) where the normal one would attack or jump.
constexpr std::array<int, 6> kEasyCloseRangeCodes{6, 6, 6, 14, 7, 11};
// The hard computer turns to its opponent before it strikes and, close by, mostly attacks: on the
// ground, or leaping at the opponent (code 13 to the left, 20 to the right).
constexpr int kLeapAtOpponent = -1;
constexpr std::array<int, 6> kHardCloseRangeCodes{14, 15, 14, 15, kLeapAtOpponent, 16};
// Codes that walk one way without jumping or attacking.
constexpr int kWalkLeft = 3;
constexpr int kWalkRight = 8;

template <std::size_t N>
int any_of(Random& random, const std::array<int, N>& codes) {
  return codes[random.uniform(0, static_cast<int>(N) - 1)];
}

}  // namespace

int Fighter::creating_a() {
  if (press >= decision_calls(strength)) {
    // Positive when the opponent stands to the left.
    const int d = x - notII->x;
    aa = decided_code(d);
    press = 0;
  }
  ++press;
  return aa;
}

int Fighter::decided_code(int d) {
  if (strength == ComputerStrength::Easy) return decided_code_easy(d);
  if (strength == ComputerStrength::Hard) return decided_code_hard(d);
  // Holding a jump code, the computer does not take the far-left rule.
  int code = 0;
  if (d > in_range && !actions.up.contains(aa)) {
    code = random.uniform(3, 6);
  } else if (-d > in_range) {
    code = random.uniform(6, 9);
  } else {
    code = any_of(random, kCloseRangeCodes);
    if (kind.steps_past_jump_codes) {
      while (actions.up.contains(code)) ++code;
    }
  }
  return code;
}

int Fighter::decided_code_easy(int d) {
  if (d > in_range && !actions.up.contains(aa)) return random.uniform(3, 6);
  if (-d > in_range) return random.uniform(6, 9);
  int code = any_of(random, kEasyCloseRangeCodes);
  if (kind.steps_past_jump_codes) {
    while (actions.up.contains(code)) ++code;
  }
  return code;
}

int Fighter::decided_code_hard(int d) {
  // Far off it walks straight at its opponent, never standing.
  if (d > in_range) return random.uniform(3, 5);
  if (-d > in_range) return random.uniform(8, 9);
  // Facing away, it turns first: a strike behind its back reaches nobody.
  const bool opponent_right = d < 0;
  if (right != opponent_right) return opponent_right ? kWalkRight : kWalkLeft;
  int code = any_of(random, kHardCloseRangeCodes);
  if (code == kLeapAtOpponent) code = opponent_right ? 20 : 13;
  if (kind.steps_past_jump_codes) {
    while (actions.up.contains(code)) ++code;
  }
  return code;
}

}  // namespace brakmor
