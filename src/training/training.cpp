#include "training/training.h"

#include <algorithm>

#include "fight/match.h"
#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"
#include "fighter/frame_selector.h"

namespace brakmor {

namespace {

// Where a fighter's heart stands across the arena, from where it stands now.
int heart_x(const Fighter& f) { return f.x + f.kind.heart_dx; }
bool dummy_on_the_right(const FightParts& p) { return heart_x(p.him) >= heart_x(p.me); }

FightInput towards_player(const FightParts& p) {
  if (heart_x(p.him) == heart_x(p.me)) return 0;
  return dummy_on_the_right(p) ? kMoveLeft : kMoveRight;
}

// Left and right swapped: a move recorded on one side, played from the other.
FightInput mirrored(FightInput in) {
  const FightInput sideways = in & (kMoveLeft | kMoveRight);
  const FightInput swapped =
      ((sideways & kMoveLeft) != 0 ? kMoveRight : 0) | ((sideways & kMoveRight) != 0 ? kMoveLeft : 0);
  return static_cast<FightInput>((in & ~(kMoveLeft | kMoveRight)) | swapped);
}

FightInput played_back(TrainingState& t, const FightParts& p) {
  if (t.recorded.empty()) return 0;
  // Each pass decides its side as it begins: the recording is played facing the player wherever the
  // dummy stands now.
  if (t.playback_tick == 0) t.playback_mirrored = dummy_on_the_right(p) != t.recorded_from_right;
  const FightInput in = t.recorded[static_cast<std::size_t>(t.playback_tick)];
  t.playback_tick = (t.playback_tick + 1) % static_cast<int>(t.recorded.size());
  return t.playback_mirrored ? mirrored(in) : in;
}

void stop_recording(TrainingState& t) {
  t.recording = false;
  t.dummy = DummyMode::Playback;
  t.playback_tick = 0;
}

// The dummy follows the computer's own rules only in that mode, and never while the player drives it.
Control dummy_control(const TrainingState& t) {
  return t.dummy == DummyMode::Computer && !t.recording ? Control::Computer : Control::SecondPlayer;
}

void refill(TrainingState& t, const std::array<Fighter*, 2>& fighters, const std::array<int, 2>& before,
            TrainingTickReport& r) {
  for (std::size_t side = 0; side < fighters.size(); ++side) {
    Fighter& f = *fighters[side];
    int& since = t.since_hit[side];
    since = f.health < before[side] ? 0 : std::min(since + 1, kRefillTicks);
    const bool due = f.health <= 0 || (t.refill && since >= kRefillTicks && f.health < kFullHealth);
    if (!due) continue;
    f.health = kFullHealth;
    r.refilled[side] = true;
  }
}

// A fighter put back starts its frame cycles as a newly built one does, so that after a reset the dummy
// shows the frames it showed when the training began (and a recording made from the start plays back
// frame for frame). Putting back between a match's rounds leaves its counters at nought instead.
void fresh_frames(Fighter& f) {
  static_cast<FrameCounters&>(*f.animator) = static_cast<const FrameCounters&>(FrameSelector(f, f.kind.cycles));
  f.frame = f.animator->choising();
}

}  // namespace

void set_dummy_mode(TrainingState& t, DummyMode mode) {
  t.recording = false;
  t.dummy = mode;
  t.playback_tick = 0;
}

void cycle_dummy_mode(TrainingState& t) { set_dummy_mode(t, next_dummy_mode(t.dummy)); }

void toggle_recording(TrainingState& t, const FightParts& p) {
  if (t.recording) {
    stop_recording(t);
    return;
  }
  t.recording = true;
  t.recorded.clear();
  t.recorded_from_right = dummy_on_the_right(p);
}

void reset_training(TrainingState& t, const FightParts& p) {
  put_fighters_back(p);
  fresh_frames(p.me);
  fresh_frames(p.him);
  t.playback_tick = 0;
  t.since_hit = {kRefillTicks, kRefillTicks};
}

FightInput dummy_input(TrainingState& t, const FightParts& p, FightInput second) {
  switch (t.dummy) {
    case DummyMode::Stand:
    case DummyMode::Computer:  // the computer's fighter goes by its own rules, whatever its seat holds
      return 0;
    case DummyMode::Walk:
      return towards_player(p);
    case DummyMode::Jump:
      return kJump;
    case DummyMode::Attack:
      return kAttack;
    case DummyMode::JumpAttack:
      return kJump | kAttack;
    case DummyMode::Second:
      return second;
    case DummyMode::Playback:
      return played_back(t, p);
  }
  return 0;
}

TrainingTickReport step_training(TrainingState& t, const FightParts& p, FightInput player, FightInput second) {
  TrainingTickReport r;
  p.him.control = dummy_control(t);
  if (t.recording) {
    r.inputs = {0, player};
    t.recorded.push_back(player);
  } else {
    r.inputs = {player, dummy_input(t, p, second)};
  }
  const std::array<int, 2> before{p.me.health, p.him.health};
  r.fight = step_fight(p, r.inputs);
  if (t.recording && static_cast<int>(t.recorded.size()) >= kRecordingTicks) stop_recording(t);
  refill(t, {&p.me, &p.him}, before, r);
  return r;
}

}  // namespace brakmor
