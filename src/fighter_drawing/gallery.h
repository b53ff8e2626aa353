#pragma once
#include <string>
#include <vector>

#include "fighter/gallery_layout.h"
#include "platform/picture.h"

namespace brakmor {

struct FighterKind;

// Which of its kind's two colour schemes a fighter wears: the second only when it meets its own kind.
enum class Colours { First, Second };

// Every picture one fighter kind ever draws, loaded, stretched and mirrored once at start-up.
struct Gallery {
  std::vector<Picture> frames;
  // The same frames, index for index, in the kind's second colours.
  std::vector<Picture> second_frames;
  Picture punch_image;
  Picture health_image;
  // Glaid only; empty for the other kinds.
  Picture rifle_image, rifle_image_mirror;
  Picture bullet_image, bullet_image_mirror;

  const std::vector<Picture>& frames_in(Colours colours) const {
    return colours == Colours::Second ? second_frames : frames;
  }
};

// The colours the opponent wears: the second scheme when both fighters are of one kind.
Colours opponent_colours(const FighterKind& player_one, const FighterKind& opponent);

struct Galleries {
  Gallery rak;
  Gallery glaid;
  Gallery rumble;

  // The gallery of the kind at a roster index; throws std::out_of_range outside the roster.
  Gallery& at(int roster_index);
  const Gallery& at(int roster_index) const;
  // The gallery a kind is drawn with; throws std::out_of_range for a kind outside the roster.
  const Gallery& of(const FighterKind& kind) const;
};

// Loads one kind's gallery from sprites_dir; throws PictureError naming the first file that fails.
Gallery load_gallery(const GalleryLayout& layout, const std::string& sprites_dir, bool with_rifle_and_bullet);
// Rak's, then Glaid's, then Rumble's.
Galleries load_galleries(const std::string& sprites_dir = "sprites");

}  // namespace brakmor
