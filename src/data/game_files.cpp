/*
 * Builds the lists of picture files to read, with the size and mirroring of each, without opening
 * any of them. The roster's gallery order is fixed at compile time and becomes a table of kinds;
 * each kind's pose blocks are then expanded into numbered frame names, to which the shared and
 * weapon pictures are added. The start-up list joins those galleries with the screens' files and
 * keeps repeats, while the list of names drops them.
 */
#include "data/game_files.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "roster/roster.h"

namespace brakmor {

namespace {

constexpr int kPunchSize = 25;
constexpr int kHealthWidth = 100;
constexpr int kHealthHeight = 50;
constexpr int kRifleWidth = 286;
constexpr int kRifleHeight = 60;
constexpr int kBulletHeight = 40;
// The bullet is 40 x 641 / 263 = 97.49... px wide; whole pixels only, so it rounds to 97.
constexpr int kBulletWidth = (kBulletHeight * 641 + 263 / 2) / 263;

// Worked out while compiling, so these files need only the kinds' layouts, not their rules.
constexpr auto kGalleriesInLoadingOrder = [] {
  std::array<std::pair<const GalleryLayout*, bool>, kRosterSize> files{};
  // Since this runs during compilation, at() turns an order with more entries than kRosterSize
  // into a build error instead of a write past the array.
  for (std::size_t nth = 0; const int i : roster_in_gallery_order())
    files.at(nth++) = {kRoster[i].layout, kRoster[i].with_rifle_and_bullet};
  return files;
}();

}  // namespace

const std::vector<KindFiles>& fighter_kind_files() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference. The entries refer to the roster's layouts and do not copy them.
  static const std::vector<KindFiles> kinds = [] {
    std::vector<KindFiles> in_order;
    for (const auto& [layout, with_rifle_and_bullet] : kGalleriesInLoadingOrder)
      in_order.push_back({*layout, with_rifle_and_bullet});
    return in_order;
  }();
  return kinds;
}

std::string second_colours_folder(const GalleryLayout& layout) { return std::string(layout.folder) + "_alt"; }

std::vector<GameFile> frame_files(const GalleryLayout& layout, const std::string& folder) {
  std::vector<GameFile> files;
  int index = 0;
  // `index` counts frames of both facings, so each block moves it on by twice its length. Blocks
  // of 3 and 5 frames give files 1 to 3, then, with index at 6, files 7 to 11.
  for (const PoseBlock& block : layout.blocks) {
    for (int k = 0; k < block.length; ++k)
      files.push_back(
          {folder + "/" + std::to_string(index + k + 1) + ".png", layout.frame_width, layout.frame_height, true});
    index += 2 * block.length;
  }
  return files;
}

std::vector<GameFile> gallery_files(const KindFiles& kind) {
  const GalleryLayout& layout = kind.layout;
  std::vector<GameFile> files = frame_files(layout, std::string(layout.folder));
  files.push_back({"punch.png", kPunchSize, kPunchSize, false});
  files.push_back({"health.png", kHealthWidth, kHealthHeight, false});
  if (kind.with_rifle_and_bullet) {
    files.push_back({"rifle.png", kRifleWidth, kRifleHeight, true});
    files.push_back({"bullet.png", kBulletWidth, kBulletHeight, true});
  }
  return files;
}

std::vector<GameFile> second_colours_files(const GalleryLayout& layout) {
  return frame_files(layout, second_colours_folder(layout));
}

std::vector<GameFile> screen_files() {
  return {
      {"bg1.jpg", 3600, 800, false},    {"bg2.jpg", 1600, 800, false}, {"bg3.jpg", 1600, 800, false},
      {"position.png", 300, 50, false}, {"choise.png", 50, 40, true},  {"cop.ico", 32, 32, false},
  };
}

std::vector<GameFile> start_up_files() {
  std::vector<GameFile> files;
  for (const KindFiles& kind : fighter_kind_files()) std::ranges::copy(gallery_files(kind), std::back_inserter(files));
  std::ranges::copy(screen_files(), std::back_inserter(files));
  return files;
}

GameFile fight_file() { return {"hit.png", 0, 0, false}; }

std::vector<std::string> every_file_name() {
  std::vector<std::string> names;
  std::vector<GameFile> files = start_up_files();
  files.push_back(fight_file());
  for (const KindFiles& kind : fighter_kind_files())
    std::ranges::copy(second_colours_files(kind.layout), std::back_inserter(files));
  // The first appearance of a name sets its place; punch.png, listed once per kind, stays only
  // where the first gallery put it.
  for (const GameFile& f : files)
    if (std::ranges::find(names, f.name) == names.end()) names.push_back(f.name);
  return names;
}

}  // namespace brakmor
