#pragma once
#include <string>
#include <vector>

#include "fighter/gallery_layout.h"
#include "platform/picture.h"

namespace brakmor {

struct FighterKind;

// Every picture one fighter kind draws in its first colours, loaded, stretched and mirrored once at
// start-up.
struct Gallery {
  std::vector<Picture> frames;
  Picture punch_image;
  Picture health_image;
  // Glaid only; empty for the other kinds.
  Picture rifle_image, rifle_image_mirror;
  Picture bullet_image, bullet_image_mirror;
};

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
// A kind's frames, index for index as its gallery's, in its second colours; throws PictureError naming
// the first file that fails.
std::vector<Picture> load_second_colours(const GalleryLayout& layout, const std::string& sprites_dir);

}  // namespace brakmor
