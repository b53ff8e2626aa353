/*
 * Writes small generated PNG files into a temporary sprites folder, loads them through the gallery
 * functions and checks which file ended up in which frame. A file's number is stored in its
 * colour, so a loaded picture tells where it came from even after scaling. The table of kinds
 * drives both the writing of the files and the checks on the loaded frames, so the two cannot
 * drift apart. The folder is built anew for each test, which lets the missing-file tests delete
 * from it freely.
 */
#include "fighter_drawing/gallery.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/loading_of_picters_Rumble.h"
#include "data/game_files.h"

namespace brakmor {
namespace {

namespace fs = std::filesystem;

// A block and its mirror take up twice the length, and the next block starts right after them:
// Rak's {0, 14} ends with its mirror at 27, so the next one starts at 28.
struct Block {
  int first;  // frame index of the right-facing block; its mirror follows at once
  int length;
};

struct KindFiles {
  const GalleryLayout& layout;
  bool with_rifle_and_bullet;
  // Twice the sum of the block lengths, as each block has a mirror: for Rak 2 * (14 + 7 + 1 + 10 +
  // 9) = 82.
  int frame_count;
  std::vector<Block> right_blocks;
};

// Built on the first call and kept until the program ends, so callers may hold references into it.
const std::vector<KindFiles>& kinds() {
  static const std::vector<KindFiles> table{
      {GalleryRak, false, 82, {{0, 14}, {28, 7}, {42, 1}, {44, 10}, {64, 9}}},
      {GalleryGlaid, true, 78, {{0, 11}, {22, 7}, {36, 1}, {38, 10}, {58, 10}}},
      {GaleryRumble, false, 74, {{0, 14}, {28, 8}, {44, 1}, {46, 6}, {58, 8}}},
  };
  return table;
}

// Odd-sized files: red names the file's number everywhere, green and blue tell columns and rows apart.
constexpr int kFileWidth = 7;
constexpr int kFileHeight = 5;

// At the default 7 by 5 pixels the largest values are 6 * 36 = 216 for green and 4 * 60 = 240 for
// blue, so each keeps to its own eight bits. Alpha is always full.
std::uint32_t file_pixel(int number, int column, int row) {
  return 0xFF000000u | std::uint32_t(number) << 16 | std::uint32_t(column * 36) << 8 | std::uint32_t(row * 60);
}

int red(std::uint32_t argb) { return int(argb >> 16 & 0xFF); }

// Returns nothing because the ASSERT macros need a void function. A failed one leaves only this
// helper; the caller carries on with the failure recorded.
void write_png(const fs::path& path, int number, int width = kFileWidth, int height = kFileHeight) {
  fs::create_directories(path.parent_path());
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(surface, nullptr);
  for (int row = 0; row < height; ++row) {
    // The pitch counts bytes and may exceed four times the width, so the row is found with a byte
    // pointer before it is read as 32-bit pixels.
    auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch);
    for (int column = 0; column < width; ++column) line[column] = file_pixel(number, column, row);
  }
  ASSERT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0) << IMG_GetError();
}

// Expects a picture with 32-bit pixels. The pointer leads into the picture's own surface, so it
// must not outlive the picture.
const std::uint32_t* row_of(const Picture& picture, int row) {
  const SDL_Surface* surface = picture.surface();
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                row * surface->pitch);
}

// Sizes are compared first, so the loops never read beyond the smaller picture. In a picture 25
// wide, column 0 must equal the source's column 24, and column 12 is compared with itself.
bool is_mirror(const Picture& mirror, const Picture& source) {
  if (mirror.width() != source.width() || mirror.height() != source.height()) return false;
  const int width = source.width();
  for (int row = 0; row < source.height(); ++row) {
    const std::uint32_t* from = row_of(source, row);
    const std::uint32_t* to = row_of(mirror, row);
    for (int column = 0; column < width; ++column)
      if (to[column] != from[width - 1 - column]) return false;
  }
  return true;
}

// The second colours' files carry their number this much higher in red, to tell them from the first's.
constexpr int kSecondColoursMark = 100;

// A sprites folder holding only the files a complete game needs: no file on a left-facing number.
class SpritesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brakmor-sprites-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, which is why it gets a writable string
    // and dir is set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // File numbers are one above frame indices: the block {28, 7} needs files 29 to 35 for frames
    // 28 to 34.
    for (const KindFiles& kind : kinds())
      for (const Block& block : kind.right_blocks)
        for (int number = block.first + 1; number <= block.first + block.length; ++number) {
          const std::string file = std::to_string(number) + ".png";
          write_png(dir / kind.layout.folder / file, number);
          // The highest file number is 73, so the first colours use red 1 to 73 and the second 101
          // to 173. Neither range meets the other, nor the single pictures from 200 up.
          write_png(dir / (std::string(kind.layout.folder) + "_alt") / file, number + kSecondColoursMark);
        }
    // None of these files has the size its loaded picture must have, so the size checks below can
    // pass only if loading scales them.
    write_png(dir / "punch.png", 200);
    write_png(dir / "health.png", 201, 10, 3);
    write_png(dir / "rifle.png", 202, 9, 2);
    write_png(dir / "bullet.png", 203, 13, 11);
  }
  // gtest calls this after a fatal failure in the test body as well, so the folder is removed
  // either way.
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(SpritesFolder, EachKindReadsItsRightFacingFilesAndMirrorsThemIntoTheLeftFacingBlocks) {
  // Files on left-facing numbers are absent, and loading needs none of them.
  ASSERT_FALSE(fs::exists(dir / "Rak/15.png"));
  // Rumble's second block reads files 29 to 36, so 37 is the first number belonging to its mirror.
  ASSERT_FALSE(fs::exists(dir / "Rumble/37.png"));
  for (const KindFiles& kind : kinds()) {
    SCOPED_TRACE(std::string(kind.layout.folder));
    const Gallery gallery = load_gallery(kind.layout, dir.string(), kind.with_rifle_and_bullet);
    // The second colours come from KIND_alt/, laid out frame for frame as the first.
    const std::vector<Picture> second = load_second_colours(kind.layout, dir.string());
    for (const bool in_second : {false, true}) {
      const std::vector<Picture>& frames = in_second ? second : gallery.frames;
      const int mark = in_second ? kSecondColoursMark : 0;
      ASSERT_EQ(int(frames.size()), kind.frame_count);
      for (const Block& block : kind.right_blocks) {
        for (int k = 0; k < block.length; ++k) {
          const Picture& right = frames[block.first + k];
          // For Rak's block {44, 10} and k = 3 the right-facing frame is 47, read from file 48,
          // and its mirror is frame 57.
          const Picture& left = frames[block.first + block.length + k];
          SCOPED_TRACE("frame " + std::to_string(block.first + k) + (mark ? " in the second colours" : ""));
          // The odd-sized file fills exactly the kind's frame, stretched without keeping proportions.
          EXPECT_EQ(right.width(), kind.layout.frame_width);
          EXPECT_EQ(right.height(), kind.layout.frame_height);
          EXPECT_EQ(red(right.pixel(0, 0)), block.first + k + 1 + mark);
          EXPECT_EQ(red(right.pixel(right.width() - 1, right.height() / 2)), block.first + k + 1 + mark);
          // The two ends have to differ, or the mirror check that follows would also accept a
          // picture that was never turned.
          EXPECT_NE(right.pixel(0, 0), right.pixel(right.width() - 1, 0));
          EXPECT_TRUE(is_mirror(left, right));
        }
      }
    }
  }
}

TEST_F(SpritesFolder, SinglePicturesComeAtTheirSizesAndOnlyGlaidCarriesRifleAndBullet) {
  const Galleries all = load_galleries(dir.string());
  for (const Gallery* gallery : {&all.rak, &all.glaid, &all.rumble}) {
    EXPECT_EQ(gallery->punch_image.width(), 25);
    EXPECT_EQ(gallery->punch_image.height(), 25);
    EXPECT_EQ(red(gallery->punch_image.pixel(12, 12)), 200);
    EXPECT_EQ(gallery->health_image.width(), 100);
    EXPECT_EQ(gallery->health_image.height(), 50);
    EXPECT_EQ(red(gallery->health_image.pixel(50, 25)), 201);
  }
  // Every gallery has its own copies.
  EXPECT_NE(all.rak.punch_image.surface(), all.rumble.punch_image.surface());

  const Gallery& glaid = all.glaid;
  EXPECT_EQ(glaid.rifle_image.width(), 286);
  EXPECT_EQ(glaid.rifle_image.height(), 60);
  EXPECT_TRUE(is_mirror(glaid.rifle_image_mirror, glaid.rifle_image));
  EXPECT_EQ(glaid.bullet_image.width(), 97);
  EXPECT_EQ(glaid.bullet_image.height(), 40);
  EXPECT_TRUE(is_mirror(glaid.bullet_image_mirror, glaid.bullet_image));
  // The rifle and bullet files do exist in the folder, so these pictures are empty because of the
  // kind and not because a file is absent.
  EXPECT_TRUE(all.rak.rifle_image.empty());
  EXPECT_TRUE(all.rumble.bullet_image.empty());
}

TEST_F(SpritesFolder, TheSecondColoursAreNotNeededAtStartUpAndNameTheirFirstMissingFile) {
  const GalleryLayout& glaid = GalleryGlaid;
  fs::remove_all(dir / second_colours_folder(glaid));
  EXPECT_NO_THROW(load_galleries(dir.string()));
  // FAIL covers the case where nothing is thrown. An exception of another type is not caught here,
  // and gtest reports it as a failure.
  try {
    load_second_colours(glaid, dir.string());
    FAIL() << "read the second colours from a missing folder";
  } catch (const PictureError& e) {
    const std::string first = second_colours_files(glaid).front().name;
    EXPECT_NE(std::string(e.what()).find((dir / first).string()), std::string::npos) << e.what();
  }
}

struct Missing {
  std::vector<std::string> removed;
  std::string named;  // the file the error names
};

// gtest finds this through the argument's namespace and prints the file name for a case instead of
// the raw bytes of the struct.
void PrintTo(const Missing& missing, std::ostream* os) { *os << missing.named; }

class MissingFiles : public SpritesFolder, public ::testing::WithParamInterface<Missing> {};

TEST_P(MissingFiles, TheFirstMissingFileInLoadingOrderStopsTheLoadAndIsNamed) {
  // fs::remove returns false for a file that was not there, so a misspelt name in the table fails
  // here instead of passing for a missing file.
  for (const std::string& name : GetParam().removed) ASSERT_TRUE(fs::remove(dir / name)) << name;
  try {
    load_galleries(dir.string());
    FAIL() << "loaded without " << GetParam().named;
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find((dir / GetParam().named).string()), std::string::npos) << e.what();
  }
}

// The first case removes 9 and 5 but names 5, so the order of loading decides and not the order of
// this list. Cases that also remove a file from an _alt folder name the other file, since loading
// at start-up does not read the second colours.
INSTANTIATE_TEST_SUITE_P(LoadingOrder, MissingFiles,
                         ::testing::Values(Missing{{"Rak/9.png", "Rak/5.png"}, "Rak/5.png"},
                                           Missing{{"Rumble/1.png", "Glaid/3.png"}, "Glaid/3.png"},
                                           Missing{{"Rumble/66.png"}, "Rumble/66.png"},
                                           Missing{{"Rumble/1.png", "Glaid_alt/3.png"}, "Rumble/1.png"},
                                           Missing{{"Rak_alt/9.png", "Glaid/1.png"}, "Glaid/1.png"},
                                           Missing{{"bullet.png", "rifle.png"}, "rifle.png"},
                                           Missing{{"health.png"}, "health.png"}));

}  // namespace
}  // namespace brakmor
