#pragma once
#include <set>

#include "art/skeleton.h"
#include "fighter/fighter_kind.h"
#include "fighter/gallery_layout.h"

namespace brakmor::art {

// What a kind's rules say about the strikes of one attack pose, seen in its right-facing pictures
// (the game mirrors them for the left-facing block).
struct StrikeSight {
  // Pictures of the block that are on screen on a strike tick of a held attack, in either facing.
  // The game draws the frame it chose on the tick before, so these are not the strike ticks' own choices.
  std::set<int> shown;
  Point right;  // the strike point, facing right
  Point left;   // the strike point facing left, where it falls in the picture before mirroring
};

// For Glaid in the air the strike point is where the shot leaves the rifle (its first tick).
StrikeSight strike_sight(const FighterKind& kind, const GalleryLayout& layout, Pose pose);

// Where the game lays Glaid's rifle picture over its aiming frames, facing right.
Point rifle_overlay(const FighterKind& kind);

}  // namespace brakmor::art
