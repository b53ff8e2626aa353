#pragma once
#include <string>
#include <vector>

#include "fighter/gallery_layout.h"
#include "platform/picture.h"

namespace brakmor {

// The frames the second fighter of a match between two fighters of one kind wears. They are read when
// such a match begins, not at start-up: most sessions never need them, and all three kinds' would
// nearly double the pictures' memory. Only the last kind asked for is kept.
class SecondColours {
 public:
  explicit SecondColours(std::string sprites_dir) : sprites_dir_(std::move(sprites_dir)) {}

  // The kind's frames, index for index as its gallery's; read on the first call for the kind. Throws
  // PictureError naming the first file that fails.
  const std::vector<Picture>& of(const GalleryLayout& layout);

 private:
  std::string sprites_dir_;
  const GalleryLayout* kind_ = nullptr;
  std::vector<Picture> frames_;
};

}  // namespace brakmor
