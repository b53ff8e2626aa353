#pragma once
#include <map>
#include <vector>

#include "art/canvas.h"
#include "art/skeleton.h"
#include "fighter/fighter_kind.h"
#include "fighter/gallery_layout.h"

namespace brakmor::art {

enum class Kit { Claw, Rifle, Fists };

struct Palette {
  Rgb skin, top, trim, legs, boots, hair, eye, outline;
};

// Torso profile: how far back and front of the spine the body reaches at hip, belly, chest and
// shoulder height, and how thick the limbs are.
struct Bulk {
  double hip_back, hip_front, belly, chest, back, shoulder_r;
  double arm_r, wrist_r, leg_r, ankle_r, hand_r, line;
};

struct Look {
  Build build;
  Bulk bulk;
  Palette palette;
  Kit kit;
};

// Everything needed to draw one kind: its rules, its layout, its look and the keyframes of each pose.
struct FighterArt {
  const FighterKind* kind;  // where its strikes land and which frames the game shows when
  GalleryLayout layout;
  Look look;
  // The kind's second gallery is drawn in these instead of look.palette, so that a fighter meeting its
  // own kind is told apart from it.
  Palette second_palette;
  std::map<Pose, std::vector<Key>> poses;
};

// The same kind, to be drawn in its second colours.
inline FighterArt in_second_colours(FighterArt art) {
  art.look.palette = art.second_palette;
  return art;
}

FighterArt rak_art();
FighterArt glaid_art();
FighterArt rumble_art();

}  // namespace brakmor::art
