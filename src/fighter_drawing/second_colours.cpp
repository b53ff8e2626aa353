#include "fighter_drawing/second_colours.h"

#include "fighter_drawing/gallery.h"

namespace brakmor {

const std::vector<Picture>& SecondColours::of(const GalleryLayout& layout) {
  if (kind_ != &layout) {
    // Forgotten first, so that a failed read never leaves another kind's frames under this kind.
    kind_ = nullptr;
    frames_.clear();
    frames_ = load_second_colours(layout, sprites_dir_);
    kind_ = &layout;
  }
  return frames_;
}

}  // namespace brakmor
