#pragma once
#include <string>
#include <vector>

#include "fighter/gallery_layout.h"

namespace brakmor {

// One picture file the game reads: its name under sprites/, the size the game stretches it to
// (0 x 0: kept at its own size) and whether the game keeps a mirrored copy beside it.
struct GameFile {
  std::string name;
  int width;
  int height;
  bool mirrored;
};

// A fighter kind's pictures: its layout, and whether it also carries the rifle and the bullet.
struct KindFiles {
  const GalleryLayout& layout;
  bool with_rifle_and_bullet;
};

// The roster's kinds in the order their galleries are read in (Rak, Glaid, Rumble).
const std::vector<KindFiles>& fighter_kind_files();

// The folder under sprites/ holding a kind's frames in its second colours, worn by the second fighter of
// a match between two fighters of that kind: the kind's folder with "_alt".
std::string second_colours_folder(const GalleryLayout& layout);

// The right-facing frames of a kind, block by block, under `folder`: files are numbered by frame index + 1;
// the left-facing blocks are mirrored, so their numbers are never read.
std::vector<GameFile> frame_files(const GalleryLayout& layout, const std::string& folder);

// The files one gallery reads, in its order: its frames, then punch.png and health.png, then rifle.png
// and bullet.png for the kind that shoots.
std::vector<GameFile> gallery_files(const KindFiles& kind);

// A kind's frames in its second colours: read when a match of that kind against itself begins.
std::vector<GameFile> second_colours_files(const GalleryLayout& layout);

// The backgrounds and interface pictures the screens read, in their order.
std::vector<GameFile> screen_files();

// Everything read before the first frame, in the game's order and as often as it is read: the three
// galleries (punch.png and health.png once per kind), then the screens' files.
std::vector<GameFile> start_up_files();

// Read when START builds a fight.
GameFile fight_file();

// Each file the game ever reads, once: the start-up files, then the fight's, then each kind's second
// colours.
std::vector<std::string> every_file_name();

}  // namespace brakmor
