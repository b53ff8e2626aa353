#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "camera/camera_state.h"
#include "common/random.h"
#include "common/state_fields.h"
#include "fighter/computer_strength.h"
#include "fighter/fighter_state.h"
#include "igra/game_state.h"

namespace brakmor {

struct FighterKind;
class Picture;

struct FighterSnapshot {
  const FighterKind* kind = nullptr;
  FighterState rules;
  FrameCounters frames;
  // How the computer decided in the fight the snapshot was taken in; the options may have changed since.
  ComputerStrength strength = ComputerStrength::Normal;
  // Drawing state that carries over between ticks: shared with the fighter, never copied.
  std::shared_ptr<const Picture> health_image;
};

struct FightSnapshot {
  FighterSnapshot one;
  FighterSnapshot two;
  CameraState camera;
  std::shared_ptr<const Picture> hit_image;
};

// The whole game after a tick: its own state, the dice, and the fight once one has been started.
// Taking one copies a few hundred bytes; no picture is copied.
struct Snapshot {
  GameState game;
  RandomState random;
  std::optional<FightSnapshot> fight;
  // How many changes training's ring of kept ticks had had: where a restore puts the ring back to. The
  // ring is the game's memory of its past, not a rule of it, and is left out of the checksum.
  long rewind_changes = 0;
};

// The snapshots' own lists; an empty name puts the part's fields beside its owner's, unprefixed.
template <typename Self, typename Visit>
requires StateOf<Self, FighterSnapshot>
void for_each_field(Self& s, Visit&& v) {
  // The health bar's picture is drawing state; the strength is set once, as the fight starts.
  [[maybe_unused]] auto& [kind, rules, frames, strength, health_image] = s;
  v("kind", kind);
  v("", rules);
  v("frames", frames);
}

template <typename Self, typename Visit>
requires StateOf<Self, FightSnapshot>
void for_each_field(Self& s, Visit&& v) {
  // The hit picture is drawing state.
  [[maybe_unused]] auto& [one, two, camera, hit_image] = s;
  v("p1", one);
  v("p2", two);
  v("camera", camera);
}

// The fight's fields follow its presence, "fight", unprefixed.
template <typename Self, typename Visit>
requires StateOf<Self, Snapshot>
void for_each_field(Self& s, Visit&& v) {
  [[maybe_unused]] auto& [game, random, fight, rewind_changes] = s;
  v("", game);
  v("random", random);
  v("fight", fight);
}

// A stable hash of every rule field of the snapshot, field by field (never of memory bytes), so the
// same state gives the same checksum in any build. Pictures are drawing state and do not count.
std::uint64_t checksum(const Snapshot& s);
// Sixteen lowercase hex digits.
std::string checksum_hex(std::uint64_t checksum);
// The first rule field whose value differs, as "name: A vs B"; empty when every field agrees.
std::string first_difference(const Snapshot& a, const Snapshot& b);

}  // namespace brakmor
