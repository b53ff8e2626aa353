#include <array>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"

namespace brakmor {

namespace {

// A decision holds for this many calls.
constexpr int kDecisionCalls = 7;
constexpr int in_range = 300;
// At close range the computer attacks or jumps, each entry equally likely.
constexpr std::array<int, 6> kCloseRangeCodes{14, 7, 11, 13, 15, 20};

}  // namespace

int Fighter::creating_a() {
  if (press == kDecisionCalls) {
    // Positive when the opponent stands to the left.
    const int d = x - notII->x;
    // Holding a jump code, the computer does not take the far-left rule.
    if (d > in_range && !actions.up.contains(aa)) {
      aa = random.uniform(3, 6);
    } else if (-d > in_range) {
      aa = random.uniform(6, 9);
    } else {
      aa = kCloseRangeCodes[random.uniform(0, static_cast<int>(kCloseRangeCodes.size()) - 1)];
      if (kind.steps_past_jump_codes) {
        while (actions.up.contains(aa)) ++aa;
      }
    }
    press = 0;
  }
  ++press;
  return aa;
}

}  // namespace brakmor
