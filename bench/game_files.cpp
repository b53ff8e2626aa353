#include "game_files.h"

#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/loading_of_picters_Rumble.h"

namespace brakmor::bench {

namespace {

// The sizes the game asks for (fighter/gallery.cpp and igra/game.cpp).
void add_gallery(std::vector<GameFile>& files, const GalleryLayout& layout, const std::string& dir, bool rifle) {
  int first = 0;
  for (const PoseBlock& block : layout.blocks) {
    for (int k = 0; k < block.length; ++k)
      files.push_back({dir + "/" + std::string(layout.folder) + "/" + std::to_string(first + k + 1) + ".png",
                       layout.frame_width, layout.frame_height, true});
    first += 2 * block.length;
  }
  files.push_back({dir + "/punch.png", 25, 25, false});
  files.push_back({dir + "/health.png", 100, 50, false});
  if (rifle) {
    files.push_back({dir + "/rifle.png", 286, 60, true});
    files.push_back({dir + "/bullet.png", 97, 40, true});
  }
}

}  // namespace

std::vector<GameFile> startup_files(const std::string& dir) {
  std::vector<GameFile> files;
  add_gallery(files, GalleryRak, dir, false);
  add_gallery(files, GalleryGlaid, dir, true);
  add_gallery(files, GaleryRumble, dir, false);
  files.push_back({dir + "/bg1.jpg", 3600, 800, false});
  files.push_back({dir + "/bg2.jpg", 1600, 800, false});
  files.push_back({dir + "/bg3.jpg", 1600, 800, false});
  files.push_back({dir + "/position.png", 300, 50, false});
  files.push_back({dir + "/choise.png", 50, 40, true});
  files.push_back({dir + "/cop.ico", 32, 32, false});
  return files;
}

GameFile fight_file(const std::string& dir) { return {dir + "/hit.png", 0, 0, false}; }

}  // namespace brakmor::bench
