#pragma once
#include <optional>
#include <string_view>

#include "fighter/frame_cycles.h"
#include "fighter/gallery_layout.h"

namespace brakmor {

// Where an attack reaches and on which of its ticks it strikes: when (counter + offset) % period is 0.
struct StrikeRule {
  int right_dx;  // strike point from x, facing right
  int left_dx;   // strike point from x, facing left
  int dy;        // strike point from y
  int offset;
  int period;
};

// An air attack that fires a shot: every tick the shot travels further forwards and down, then starts over.
struct ShotRule {
  int dx;
  int dy;
  int ticks;  // the shot counter runs 0 .. ticks - 1
};

// A weapon drawn over some ground-attack frames, facing right on two frames and mirrored on two others.
struct RifleRule {
  int right_frame;  // this frame and the next
  int left_frame;   // this frame and the next
  int right_dx;
  int left_dx;
  int dy;
};

// Everything in which one fighter kind differs from the others.
struct FighterKind {
  std::string_view name;
  int dno;  // ground level: y of a fighter standing on the ground
  int speed;
  double speedD;  // upward speed of a jump started on the very first tick
  int damage;
  int heart_dx;
  int heart_dy;
  const GalleryLayout& gallery;  // the pictures it is drawn with, named as plain data
  const FrameCycles& cycles;
  StrikeRule ground_strike;
  StrikeRule air_strike;
  std::optional<ShotRule> shot;
  std::optional<RifleRule> rifle;
  bool steps_past_jump_codes;  // at close range it walks or stands where the others would jump
};

}  // namespace brakmor
