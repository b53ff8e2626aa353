#include <algorithm>
#include <memory>

#include "camera/camera.h"
#include "common/output.h"
#include "common/random.h"
#include "fight/fight.h"
#include "fight/fight_step.h"
#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"
#include "frame_data/frame_data.h"
#include "roster/roster.h"

namespace brakmor::frame_data {

namespace {

enum class Move { Ground, Air };

// The arena the bout stands in: the game's own width, the attacker with room to walk either way.
constexpr int kArenaWidth = 1200;
constexpr int kAttackerX = 400;
// Before the press both stand still this long: a standing start, not the fight's very first tick (whose
// jump lifts by the kind's own first speed).
constexpr int kStandingTicks = 2;
// Where a measurement gives up: after the held second, recovery within two seconds, a landing within ten.
constexpr int kRecoveryLimit = 2 * kTicksPerSecond;
constexpr int kLandingLimit = 10 * kTicksPerSecond;

// The attacker after one tick of the move, and what the dummy lost in it.
struct Sample {
  bool live = false;  // a strike point is live
  bool in_air = false;
  bool on_idle_frame = false;
  int x = 0;
  int strike_x = 0;
  int heart_x = 0;
  int dummy_lost = 0;
};

// How one bout is played after the press.
struct Plan {
  Move move = Move::Ground;
  bool facing_right = true;
  // The dummy's heart stands here along x; where it stands changes nothing of the attacker's strikes, it
  // only gives one of them a heart to land on. The dummy stands on the ground, facing the attacker.
  int dummy_heart_x = 0;
  int ticks = kHeldTicks;        // ticks played from the press
  std::optional<int> walk_at{};  // on this tick the walk key away from the dummy is held, nothing else
};

bool shows_idle(const Fighter& f) {
  const GalleryLayout& g = f.kind.gallery;
  const int first = g.first_index(Pose::Idle) + (f.right ? 0 : g.length(Pose::Idle));
  return f.frame >= first && f.frame < first + g.length(Pose::Idle);
}

// The attacker is player one, the dummy a second player whose keys stay up. Both are stepped by the fight's
// own tick, so every rule that decides a strike runs as in a fight.
std::vector<Sample> play(const FighterKind& kind, const Plan& plan) {
  SeededRandom random(1);
  DiscardedOutput output;
  Fighter attacker(kind, random, kAttackerX, plan.facing_right, kArenaWidth, Control::PlayerOne, nullptr);
  const int dummy_x = plan.dummy_heart_x - kind.heart_dx;
  Fighter dummy(kind, random, dummy_x, !plan.facing_right, kArenaWidth, Control::SecondPlayer, nullptr);
  Fight fight(attacker, dummy, kArenaWidth, output);
  Camera camera(attacker, dummy, kArenaWidth);
  const FightParts parts{attacker, dummy, fight, camera};
  const int full_health = dummy.health;

  for (int t = 0; t < kStandingTicks; ++t) step_fight(parts, {0, 0});
  std::vector<Sample> samples;
  bool in_air = false;
  for (int t = 0; t < plan.ticks; ++t) {
    FightInput keys = 0;
    if (t < kHeldTicks) keys |= kAttack;
    // The jump key stays down from the press for as long as the fighter is in the air.
    if (plan.move == Move::Air && (t == 0 || in_air)) keys |= kJump;
    if (plan.walk_at == t) keys = plan.facing_right ? kMoveLeft : kMoveRight;
    const int health_before = dummy.health;
    step_fight(parts, {keys, 0});
    in_air = attacker.y < attacker.dno;
    samples.push_back({attacker.hit, in_air, shows_idle(attacker), attacker.x, attacker.xp, attacker.heart_position.x,
                       health_before - dummy.health});
    // A training dummy: it never falls, so a knockout never cuts the held second short.
    dummy.health = full_health;
  }
  return samples;
}

// The move's own ticks within the held second: the air move's end at its landing.
bool belongs(Move move, const Sample& s) { return move == Move::Ground ? !s.in_air : s.in_air; }

std::optional<int> reach(const FighterKind& kind, Move move, bool facing_right) {
  // Far ahead: no strike of a held second lands on it, and none needs to.
  const int far = kAttackerX + (facing_right ? 1 : -1) * 100 * kArenaWidth;
  const std::vector<Sample> samples = play(kind, {.move = move, .facing_right = facing_right, .dummy_heart_x = far});
  std::optional<int> farthest;
  for (const Sample& s : samples) {
    if (!s.live || !belongs(move, s)) continue;
    const int ahead = facing_right ? s.strike_x - s.heart_x : s.heart_x - s.strike_x;
    farthest = std::max(farthest.value_or(ahead), ahead);
  }
  return farthest;
}

std::optional<int> recovery(const FighterKind& kind, const Plan& held) {
  Plan still = held;
  still.ticks = kHeldTicks + kRecoveryLimit;
  const std::vector<Sample> idle = play(kind, still);
  for (int r = 0; r < kRecoveryLimit; ++r) {
    const Sample& s = idle[static_cast<std::size_t>(kHeldTicks + r)];
    if (s.in_air || s.live || !s.on_idle_frame) continue;
    Plan walking = held;
    walking.ticks = kHeldTicks + r + 1;
    walking.walk_at = kHeldTicks + r;
    if (play(kind, walking).back().x != s.x) return r;
  }
  return std::nullopt;
}

std::optional<int> landing(const FighterKind& kind, const Plan& held) {
  Plan long_one = held;
  long_one.ticks = kLandingLimit;
  const std::vector<Sample> samples = play(kind, long_one);
  for (int t = 1; t < kLandingLimit; ++t)
    if (!samples[static_cast<std::size_t>(t)].in_air) return t;
  return std::nullopt;
}

MoveData measure(const FighterKind& kind, Move move) {
  MoveData data;
  // When a strike is live and where its point lies is the attacker's own state (the `hit` and point the fight's
  // judge reads), so the strikes and the reach are read off the attacker with the dummy out of reach. Only the
  // damage needs a heart: a second bout stands the dummy's (a fighter of the same kind) on the first strike's
  // point.
  const int far = kAttackerX + 100 * kArenaWidth;
  const std::vector<Sample> probe = play(kind, {.move = move, .facing_right = true, .dummy_heart_x = far});
  for (int t = 0; t < kHeldTicks; ++t) {
    const Sample& s = probe[static_cast<std::size_t>(t)];
    if (s.live && belongs(move, s)) data.strikes.push_back(t);
  }
  if (!data.strikes.empty()) data.first_strike = data.strikes.front();

  // What the dummy loses there is the strike's damage.
  Plan held{.move = move, .facing_right = true, .dummy_heart_x = far};
  if (data.first_strike) {
    held.dummy_heart_x = probe[static_cast<std::size_t>(*data.first_strike)].strike_x;
    const int lost = play(kind, held)[static_cast<std::size_t>(*data.first_strike)].dummy_lost;
    if (lost > 0) data.damage = lost;
  }
  data.reach_facing_right = reach(kind, move, true);
  data.reach_facing_left = reach(kind, move, false);
  data.recovery = recovery(kind, held);
  if (move == Move::Air) data.landing = landing(kind, held);
  return data;
}

}  // namespace

KindData measure_kind(const FighterKind& kind) {
  const RosterEntry* entry = roster_entry(roster_index(kind));
  return {entry ? entry->name : kind.name, measure(kind, Move::Ground), measure(kind, Move::Air)};
}

std::vector<KindData> measure_roster() {
  std::vector<KindData> all;
  for (const RosterEntry& entry : kRoster) all.push_back(measure_kind(*entry.kind));
  return all;
}

}  // namespace brakmor::frame_data
