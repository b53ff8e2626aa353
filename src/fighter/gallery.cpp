#include "fighter/gallery.h"

#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/loading_of_picters_Rumble.h"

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

}  // namespace

Gallery load_gallery(const GalleryLayout& layout, const std::string& sprites_dir, bool with_rifle_and_bullet) {
  const std::string folder = sprites_dir + "/" + std::string(layout.folder) + "/";
  Gallery gallery;
  gallery.frames.reserve(layout.frame_count());
  for (const PoseBlock& block : layout.blocks) {
    // Files are numbered by frame index + 1; the left-facing block is mirrored, so its numbers are never read.
    const int first = static_cast<int>(gallery.frames.size());
    for (int k = 0; k < block.length; ++k) {
      const std::string path = folder + std::to_string(first + k + 1) + ".png";
      gallery.frames.push_back(load_picture(path, layout.frame_width, layout.frame_height));
    }
    for (int k = 0; k < block.length; ++k) gallery.frames.push_back(mirrored(gallery.frames[first + k]));
  }
  gallery.punch_image = load_picture(sprites_dir + "/punch.png", kPunchSize, kPunchSize);
  gallery.health_image = load_picture(sprites_dir + "/health.png", kHealthWidth, kHealthHeight);
  if (with_rifle_and_bullet) {
    gallery.rifle_image = load_picture(sprites_dir + "/rifle.png", kRifleWidth, kRifleHeight);
    gallery.rifle_image_mirror = mirrored(gallery.rifle_image);
    gallery.bullet_image = load_picture(sprites_dir + "/bullet.png", kBulletWidth, kBulletHeight);
    gallery.bullet_image_mirror = mirrored(gallery.bullet_image);
  }
  return gallery;
}

Galleries load_galleries(const std::string& sprites_dir) {
  // Braced members are built in order, so Rak's files are read first, then Glaid's, then Rumble's.
  return Galleries{
      load_gallery(GalleryRak, sprites_dir, false),
      load_gallery(GalleryGlaid, sprites_dir, true),
      load_gallery(GaleryRumble, sprites_dir, false),
  };
}

}  // namespace brakmor
