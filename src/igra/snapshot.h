#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "camera/camera_state.h"
#include "common/random.h"
#include "fighter/fighter_state.h"
#include "igra/game_state.h"

namespace brakmor {

struct FighterKind;
class Picture;

struct FighterSnapshot {
  const FighterKind* kind = nullptr;
  FighterState rules;
  FrameCounters frames;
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
};

// A stable hash of every rule field of the snapshot, field by field (never of memory bytes), so the
// same state gives the same checksum in any build. Pictures are drawing state and do not count.
std::uint64_t checksum(const Snapshot& s);
// Sixteen lowercase hex digits.
std::string checksum_hex(std::uint64_t checksum);
// The first rule field whose value differs, as "name: A vs B"; empty when every field agrees.
std::string first_difference(const Snapshot& a, const Snapshot& b);

}  // namespace brakmor
