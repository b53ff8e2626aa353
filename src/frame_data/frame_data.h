#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "common/tick.h"

namespace brakmor {
struct FighterKind;
}

namespace brakmor::frame_data {

// Each kind's two moves measured by running the rules, never typed in: the kind against a standing dummy,
// its attack key held for one second.
//
// - Ground: from a standing start (both fighters have stood still for a moment) the attack key goes down
//   and is held for one second.
// - Air: from the same start the jump and attack keys go down together; the jump key stays down for as long
//   as the fighter is in the air (its highest jump), the attack key for one second. Only the ticks in the
//   air belong to the move: from the landing on, the held key makes ground attacks. A fighter's air strikes
//   count on from its earlier air attacks in the round (and Glaid's shot flies on from where it stopped), so
//   the bout is a round's first jump attack.
//
// Ticks count from the press: tick 0 is the tick on which the attack key went down.
inline constexpr int kHeldTicks = kTicksPerSecond;

struct MoveData {
  // The first strike: the first tick on which a strike point is live, so that an opponent's heart within
  // reach of it would lose health (the fighter's `hit` after its move, which the fight's judge reads).
  std::optional<int> first_strike;
  // Every such tick within the held second (for the air move: while in the air).
  std::vector<int> strikes;
  // The health the dummy lost to the first strike, its heart standing on that strike's point.
  std::optional<int> damage;
  // The farthest strike point ahead of the fighter's heart along x, facing right and facing left.
  std::optional<int> reach_facing_right;
  std::optional<int> reach_facing_left;
  // The attack key is let go after the held second. Recovery is the number of ticks from then until the
  // first tick on which the fighter is ready: with no key down it stands on the ground after that tick,
  // with no strike point live, showing a frame of its idle pose; and a walk key held on that tick instead
  // moves it. 0: ready on the very tick the key comes up. None: not ready within two seconds.
  std::optional<int> recovery;
  // Air move only: the tick on which the fighter stands on the ground again (none: still in the air
  // after ten seconds).
  std::optional<int> landing;
};

struct KindData {
  std::string_view kind;  // the roster's name
  MoveData ground;
  MoveData air;
};

// One kind's two moves.
KindData measure_kind(const FighterKind& kind);
// Every kind of the roster, in its order.
std::vector<KindData> measure_roster();

}  // namespace brakmor::frame_data
