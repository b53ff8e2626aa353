#pragma once
#include <string>
#include <vector>

#include "fighter/gallery_layout.h"
#include "platform/picture.h"

namespace brakmor {

// Every picture one fighter kind ever draws, loaded, stretched and mirrored once at start-up.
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
};

// Loads one kind's gallery from sprites_dir; throws PictureError naming the first file that fails.
Gallery load_gallery(const GalleryLayout& layout, const std::string& sprites_dir, bool with_rifle_and_bullet);
// Rak's, then Glaid's, then Rumble's.
Galleries load_galleries(const std::string& sprites_dir = "sprites");

}  // namespace brakmor
