#include "fighter/gallery.h"

#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/loading_of_picters_Rumble.h"
#include "platform/picture_batch.h"

#include <algorithm>
#include <iterator>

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

// The files one gallery reads, in the order it reads them.
std::vector<PictureRequest> gallery_files(const GalleryLayout& layout, const std::string& sprites_dir,
                                          bool with_rifle_and_bullet) {
  const std::string folder = sprites_dir + "/" + std::string(layout.folder) + "/";
  std::vector<PictureRequest> files;
  int index = 0;
  for (const PoseBlock& block : layout.blocks) {
    // Files are numbered by frame index + 1; the left-facing block is mirrored, so its numbers are never read.
    for (int k = 0; k < block.length; ++k)
      files.push_back({folder + std::to_string(index + k + 1) + ".png", layout.frame_width, layout.frame_height});
    index += 2 * block.length;
  }
  files.push_back({sprites_dir + "/punch.png", kPunchSize, kPunchSize});
  files.push_back({sprites_dir + "/health.png", kHealthWidth, kHealthHeight});
  if (with_rifle_and_bullet) {
    files.push_back({sprites_dir + "/rifle.png", kRifleWidth, kRifleHeight});
    files.push_back({sprites_dir + "/bullet.png", kBulletWidth, kBulletHeight});
  }
  return files;
}

// Lays the pictures read from gallery_files() out as the gallery, mirroring each left-facing block.
Gallery assemble(const GalleryLayout& layout, std::vector<Picture>::iterator read, bool with_rifle_and_bullet) {
  Gallery gallery;
  gallery.frames.reserve(layout.frame_count());
  for (const PoseBlock& block : layout.blocks) {
    const int first = static_cast<int>(gallery.frames.size());
    for (int k = 0; k < block.length; ++k) gallery.frames.push_back(std::move(*read++));
    for (int k = 0; k < block.length; ++k) gallery.frames.push_back(mirrored(gallery.frames[first + k]));
  }
  gallery.punch_image = std::move(*read++);
  gallery.health_image = std::move(*read++);
  if (with_rifle_and_bullet) {
    gallery.rifle_image = std::move(*read++);
    gallery.rifle_image_mirror = mirrored(gallery.rifle_image);
    gallery.bullet_image = std::move(*read++);
    gallery.bullet_image_mirror = mirrored(gallery.bullet_image);
  }
  return gallery;
}

}  // namespace

Gallery load_gallery(const GalleryLayout& layout, const std::string& sprites_dir, bool with_rifle_and_bullet) {
  std::vector<Picture> pictures = load_pictures(gallery_files(layout, sprites_dir, with_rifle_and_bullet));
  return assemble(layout, pictures.begin(), with_rifle_and_bullet);
}

Galleries load_galleries(const std::string& sprites_dir) {
  // All three galleries' files are read together; a failure names the first bad file in the order
  // Rak, Glaid, Rumble.
  std::vector<PictureRequest> files = gallery_files(GalleryRak, sprites_dir, false);
  const std::size_t glaid_first = files.size();
  std::ranges::copy(gallery_files(GalleryGlaid, sprites_dir, true), std::back_inserter(files));
  const std::size_t rumble_first = files.size();
  std::ranges::copy(gallery_files(GaleryRumble, sprites_dir, false), std::back_inserter(files));
  std::vector<Picture> pictures = load_pictures(files);
  return Galleries{
      assemble(GalleryRak, pictures.begin(), false),
      assemble(GalleryGlaid, pictures.begin() + static_cast<std::ptrdiff_t>(glaid_first), true),
      assemble(GaleryRumble, pictures.begin() + static_cast<std::ptrdiff_t>(rumble_first), false),
  };
}

}  // namespace brakmor
