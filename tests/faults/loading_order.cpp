#include "faults/loading_order.h"

#include <algorithm>

#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/loading_of_picters_Rumble.h"

namespace brakmor::faults {

namespace {

void add_gallery(std::vector<std::string>& files, const GalleryLayout& layout, bool with_rifle_and_bullet) {
  // Files are numbered by frame index + 1; only the right-facing block of each pose is read, the
  // left-facing one is mirrored from it.
  int index = 0;
  for (const PoseBlock& block : layout.blocks) {
    for (int k = 0; k < block.length; ++k)
      files.push_back(std::string(layout.folder) + "/" + std::to_string(index + k + 1) + ".png");
    index += 2 * block.length;
  }
  // Every gallery reads the shared pictures again; a broken one already failed on its first read.
  for (const char* shared : {"punch.png", "health.png"})
    if (std::find(files.begin(), files.end(), shared) == files.end()) files.push_back(shared);
  if (with_rifle_and_bullet) files.insert(files.end(), {"rifle.png", "bullet.png"});
}

}  // namespace

std::vector<std::string> start_up_pictures() {
  std::vector<std::string> files;
  add_gallery(files, GalleryRak, false);
  add_gallery(files, GalleryGlaid, true);
  add_gallery(files, GaleryRumble, false);
  files.insert(files.end(), {"bg1.jpg", "bg2.jpg", "bg3.jpg", "position.png", "choise.png", "cop.ico"});
  return files;
}

}  // namespace brakmor::faults
