#pragma once
#include <set>
#include <vector>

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

// Every way a strike tick can show pictures of one pose's block, each with where the strike lands on them then
// (for the contact sheets): a held attack on its own frames; a hold's first tick on the stance or the walk
// chosen the tick before; a jump's first tick on the stance, the walk or the ground attack it was taken from,
// with the air strike point raised by the jump's first lift; an attack begun in flight on the jump's picture.
// Air strikes are shown where they land from the fighter's place on the strike tick, as held attacks are, and
// for a fighter that does not steer on the strike tick.
std::vector<StrikeSight> strike_sights(const FighterKind& kind, const GalleryLayout& layout, Pose pose);

// Where the game lays Glaid's rifle picture over its aiming frames, facing right.
Point rifle_overlay(const FighterKind& kind);

}  // namespace brakmor::art
