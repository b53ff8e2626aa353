#pragma once
#include <array>
#include <vector>

#include "common/fight_input.h"
#include "common/state_fields.h"
#include "common/tick.h"
#include "fight/fight_step.h"
#include "fighter/fighter_state.h"
#include "training/dummy_mode.h"

namespace brakmor {

// A fighter's health when a fight starts, and what a refill gives back.
inline constexpr int kFullHealth = FighterState{}.health;
// Health comes back this long after a fighter last took a hit.
inline constexpr int kRefillTicks = kTicksPerSecond;
// A recording of the dummy holds at most this many ticks: ten seconds.
inline constexpr int kRecordingTicks = 10 * kTicksPerSecond;

// Training as plain values: player one against a dummy in the mode the player set, nobody ever winning.
struct TrainingState {
  DummyMode dummy = DummyMode::Stand;
  // On: a fighter's health comes back kRefillTicks after its last hit. Off: only a fighter at 0 is
  // refilled, at once. Either way the fight is never decided.
  bool refill = true;
  // While recording, player one's keys drive the dummy and player one stands.
  bool recording = false;
  std::vector<FightInput> recorded;
  // Where the dummy stood when the recording began: right of player one, or left.
  bool recorded_from_right = true;
  // The next recorded tick to play, and whether this pass plays it mirrored (the dummy on the other side).
  int playback_tick = 0;
  bool playback_mirrored = false;
  // Ticks since each fighter last lost health, counted up to kRefillTicks: player one, then the dummy.
  std::array<int, 2> since_hit{kRefillTicks, kRefillTicks};

  bool operator==(const TrainingState&) const = default;
};

// What one training tick did: the fight's own step and the seats' inputs it was stepped with.
struct TrainingTickReport {
  FightTickReport fight;
  TickInputs inputs{};
  std::array<bool, 2> refilled{};  // this fighter's health was given back after the step
};

// The dummy takes `mode`; a recording under way ends first. Playback starts from the recording's start.
void set_dummy_mode(TrainingState& training, DummyMode mode);
// The dummy's next mode, round the end.
void cycle_dummy_mode(TrainingState& training);
// Starts a recording, or stops the one under way and plays it back from then on.
void toggle_recording(TrainingState& training, const FightParts& parts);
// Both fighters back at their start places with full health, the arena centred; playback starts over.
void reset_training(TrainingState& training, const FightParts& parts);

// One tick of training: the dummy's seat input from its mode (`second` is the second seat's own input,
// which only the `second` mode takes), the fight's step, then the refill. Draws nothing.
TrainingTickReport step_training(TrainingState& training, const FightParts& parts, FightInput player,
                                 FightInput second);

// The dummy's seat input for its mode, as step_training gives it (a playback moves on one tick).
FightInput dummy_input(TrainingState& training, const FightParts& parts, FightInput second);

template <typename Self, typename Visit>
requires StateOf<Self, TrainingState>
void for_each_field(Self& s, Visit&& v) {
  auto& [dummy, refill, recording, recorded, recorded_from_right, playback_tick, playback_mirrored, since_hit] = s;
  v("training.dummy", dummy);
  v("training.refill", refill);
  v("training.recording", recording);
  v("training.recorded", recorded);
  v("training.recorded_from_right", recorded_from_right);
  v("training.playback_tick", playback_tick);
  v("training.playback_mirrored", playback_mirrored);
  v("training.since_hit[0]", since_hit[0]);
  v("training.since_hit[1]", since_hit[1]);
}

}  // namespace brakmor
