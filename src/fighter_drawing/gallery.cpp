/*
 * Turns sprite files into galleries: requests list the files, load_pictures reads them in one
 * batch, and an iterator then walks the pictures, moving each into its place and mirroring those
 * that need a left-facing twin. The order of the requests is therefore the only link between a
 * file and its role. Lookups by kind go through the roster, and galleries are told apart by their
 * layout's address.
 */
#include "fighter_drawing/gallery.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "data/game_files.h"
#include "fighter/fighter_kind.h"
#include "platform/picture_batch.h"
#include "roster/roster.h"

namespace brakmor {

namespace {

// Files in the order they are read, under sprites_dir.
std::vector<PictureRequest> requests_for(const std::vector<GameFile>& files, const std::string& sprites_dir) {
  std::vector<PictureRequest> requests;
  for (const GameFile& f : files) requests.push_back({sprites_dir + "/" + f.name, f.width, f.height});
  return requests;
}

std::vector<PictureRequest> gallery_requests(const KindFiles& kind, const std::string& sprites_dir) {
  return requests_for(gallery_files(kind), sprites_dir);
}

// Lays a kind's right-facing frames out as its frame list, mirroring each left-facing block.
std::vector<Picture> frame_list(const GalleryLayout& layout, std::vector<Picture>::iterator& read) {
  std::vector<Picture> frames;
  frames.reserve(layout.frame_count());
  for (const PoseBlock& block : layout.blocks) {
    const int first = static_cast<int>(frames.size());
    for (int k = 0; k < block.length; ++k) frames.push_back(std::move(*read++));
    // The mirrors follow their own block: a first block of length 3 fills 0 to 2 and is mirrored
    // into 3 to 5, so the next block begins at 6.
    for (int k = 0; k < block.length; ++k) frames.push_back(mirrored(frames[first + k]));
  }
  return frames;
}

// Lays the pictures read from gallery_requests() out as the gallery.
Gallery assemble(const GalleryLayout& layout, std::vector<Picture>::iterator read, bool with_rifle_and_bullet) {
  Gallery gallery;
  gallery.frames = frame_list(layout, read);
  // These picks must keep the order in which the files were requested: punch, health, then rifle
  // and bullet for a kind that has them. A swap would still compile and load, but show the wrong
  // picture.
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
  const KindFiles kind{layout, with_rifle_and_bullet};
  std::vector<Picture> pictures = load_pictures(gallery_requests(kind, sprites_dir));
  return assemble(layout, pictures.begin(), with_rifle_and_bullet);
}

std::vector<Picture> load_second_colours(const GalleryLayout& layout, const std::string& sprites_dir) {
  std::vector<Picture> pictures = load_pictures(requests_for(second_colours_files(layout), sprites_dir));
  auto read = pictures.begin();
  return frame_list(layout, read);
}

Galleries load_galleries(const std::string& sprites_dir) {
  // All the galleries' files are read together; a failure names the first bad file in their loading order.
  std::vector<PictureRequest> files;
  std::vector<std::size_t> firsts;
  for (const KindFiles& kind : fighter_kind_files()) {
    // Where this kind's pictures begin in the shared batch: with 20 and 15 files in the first two
    // kinds, firsts holds 0, 20 and 35.
    firsts.push_back(files.size());
    std::ranges::copy(gallery_requests(kind, sprites_dir), std::back_inserter(files));
  }
  std::vector<Picture> pictures = load_pictures(files);
  const auto gallery = [&](std::size_t nth) {
    const KindFiles& kind = fighter_kind_files()[nth];
    return assemble(kind.layout, pictures.begin() + static_cast<std::ptrdiff_t>(firsts[nth]),
                    kind.with_rifle_and_bullet);
  };
  // Each gallery goes to its kind's place.
  Galleries galleries;
  // nth counts kinds in file order while i is a place in the roster, so roster_in_gallery_order()
  // has to list the kinds in the order of fighter_kind_files(); otherwise a kind would get
  // another's pictures.
  for (std::size_t nth = 0; const int i : roster_in_gallery_order()) galleries.at(i) = gallery(nth++);
  return galleries;
}

namespace {

// The member that holds the gallery drawn from these pictures.
template <typename G>
auto& gallery_for(G& galleries, int roster_index) {
  const RosterEntry* entry = roster_entry(roster_index);
  if (entry == nullptr) throw std::out_of_range("no fighter kind at roster index " + std::to_string(roster_index));
  // Compared by address, not by contents: a kind whose layout is a copy, or a new one with no
  // branch here, ends in the throw below.
  if (entry->layout == &GalleryRak) return galleries.rak;
  if (entry->layout == &GalleryGlaid) return galleries.glaid;
  if (entry->layout == &GaleryRumble) return galleries.rumble;
  throw std::out_of_range("no gallery for the fighter kind " + std::string(entry->name));
}

}  // namespace

Gallery& Galleries::at(int roster_index) { return gallery_for(*this, roster_index); }
const Gallery& Galleries::at(int roster_index) const { return gallery_for(*this, roster_index); }
const Gallery& Galleries::of(const FighterKind& kind) const { return at(roster_index(kind)); }

}  // namespace brakmor
