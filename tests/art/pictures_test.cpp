/*
 * Checks the generated pictures as files and as pixels. Most tests load a picture from the shared
 * generated folder and sample it for size, transparency or brightness. The last test draws a
 * second full set and compares it with the first byte by byte, so the generator must give the same
 * output on each run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

#include "art/catalog.h"
#include "art/generate.h"
#include "art/generated_pictures.h"

namespace brakmor::art::testing {
namespace {

enum class Format { Jpeg, Png, Ico };

struct FlatCase {
  const char* file;
  int width, height;
  Format format;
  bool transparent_corners;
};

const FlatCase FlatCases[] = {
    {"bg1.jpg", 3600, 800, Format::Jpeg, false},   {"bg2.jpg", 1600, 800, Format::Jpeg, false},
    {"bg3.jpg", 1600, 800, Format::Jpeg, false},   {"choise.png", 50, 40, Format::Png, true},
    {"position.png", 300, 50, Format::Png, true},  {"health.png", 100, 50, Format::Png, false},
    {"punch.png", 25, 25, Format::Png, true},      {"hit.png", 200, 200, Format::Png, true},
    {"rifle.png", 286, 60, Format::Png, true},     {"bullet.png", 641, 263, Format::Png, true},
    {"cop.ico", 32, 32, Format::Ico, true},
};

// Bytes shorter than the signature fail the check, so an empty or unreadable file is reported as a
// mismatch.
bool starts_with(const std::string& bytes, std::initializer_list<unsigned char> magic) {
  size_t i = 0;
  for (unsigned char m : magic)
    if (i >= bytes.size() || static_cast<unsigned char>(bytes[i++]) != m) return false;
  return true;
}

TEST(Pictures, EveryFlatPictureDecodesAtItsSizeInItsFormat) {
  for (const auto& c : FlatCases) {
    SCOPED_TRACE(c.file);
    const auto path = generated_dir() / c.file;
    const std::string bytes = file_bytes(path);
    switch (c.format) {
      case Format::Jpeg: EXPECT_TRUE(starts_with(bytes, {0xFF, 0xD8, 0xFF})); break;
      case Format::Png: EXPECT_TRUE(starts_with(bytes, {0x89, 'P', 'N', 'G'})); break;
      case Format::Ico: EXPECT_TRUE(starts_with(bytes, {0, 0, 1, 0})); break;
    }
    const SurfacePtr s = load_argb(path);
    // A null surface ends the whole test here, since the size and pixel checks below dereference
    // it.
    ASSERT_TRUE(s) << SDL_GetError();
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    if (c.transparent_corners) {
      for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}})
        EXPECT_EQ(alpha(pixel(s.get(), x, y)), 0u) << x << "," << y;
    }
  }
}

TEST(Pictures, IconIsReadableAsAnOpaqueBadgeOnItsOwnSize) {
  const SurfacePtr s = load_argb(generated_dir() / "cop.ico");
  ASSERT_TRUE(s) << SDL_GetError();
  EXPECT_EQ(s->w, 32);
  EXPECT_EQ(s->h, 32);
  EXPECT_EQ(alpha(pixel(s.get(), 16, 16)), 255u);
  EXPECT_EQ(alpha(pixel(s.get(), 0, 0)), 0u);
  // The top row of the badge is the star's tip, the bottom rows the disc: not the same picture flipped.
  EXPECT_NE(pixel(s.get(), 16, 2), pixel(s.get(), 16, 29));
}

TEST(Pictures, HealthBarHasOnlyVerticalDetailSoAnyWidthLooksTheSame) {
  const SurfacePtr s = load_argb(generated_dir() / "health.png");
  ASSERT_TRUE(s);
  for (int y = 0; y < s->h; ++y) {
    EXPECT_EQ(alpha(pixel(s.get(), 0, y)), 255u);
    // Comparing each pixel with column 0 of its row proves the row is one flat colour.
    for (int x = 1; x < s->w; ++x) ASSERT_EQ(pixel(s.get(), x, y), pixel(s.get(), 0, y)) << x << "," << y;
  }
  // Without this a bar of a single colour would pass too; at a height of 50 it compares rows 12
  // and 48.
  EXPECT_GT(std::abs(luminance(pixel(s.get(), 0, s->h / 4)) - luminance(pixel(s.get(), 0, s->h - 2))), 0.1);
}

// The rectangle must lie inside the surface and have a non-zero area, because neither is checked
// here.
double mean_luminance(const SDL_Surface* s, int x0, int y0, int w, int h) {
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) sum += luminance(pixel(s, x, y));
  return sum / (w * h);
}

struct TextArea {
  const char* file;
  int x, y, w, h;  // in the 1200 × 800 window the menus are drawn in
};

TEST(Pictures, MenuTextAreasStayDarkEnoughForWhiteLetters) {
  const TextArea areas[] = {
      {"bg2.jpg", 425, 50, 480, 110},  {"bg2.jpg", 100, 250, 350, 60}, {"bg2.jpg", 100, 400, 350, 60},
      {"bg2.jpg", 100, 550, 350, 60},  {"bg3.jpg", 350, 10, 500, 60},  {"bg3.jpg", 100, 300, 300, 60},
      {"bg3.jpg", 500, 300, 300, 60},  {"bg3.jpg", 500, 400, 300, 60}, {"bg3.jpg", 100, 500, 300, 60},
      {"bg3.jpg", 500, 700, 200, 60},
  };
  for (const auto& a : areas) {
    SCOPED_TRACE(std::string(a.file) + " at " + std::to_string(a.x) + "," + std::to_string(a.y));
    const SurfacePtr s = load_argb(generated_dir() / a.file);
    ASSERT_TRUE(s);
    // Only x is scaled, as the pictures are already 800 high like the window. For a 1600 wide
    // picture, x 100 becomes 133 and width 350 becomes 466.
    const double sx = s->w / 1200.0;  // the picture is stretched across the window
    EXPECT_LT(mean_luminance(s.get(), int(a.x * sx), a.y, int(a.w * sx), a.h), 0.3);
  }
}

TEST(Pictures, ArenaFloorMeetsTheSceneryAtItsLine) {
  const SurfacePtr s = load_argb(generated_dir() / "bg1.jpg");
  ASSERT_TRUE(s);
  // Across the whole width the floor below 650 is a different band from the scenery just above.
  for (int x0 = 0; x0 < s->w; x0 += 600) {
    // Samples rows 630 to 644 here and 660 to 699 below, leaving out the rows next to the line
    // itself. At a width of 3600 this makes six columns of 600.
    const double above = mean_luminance(s.get(), x0, 630, 600, 15);
    const double below = mean_luminance(s.get(), x0, 660, 600, 40);
    EXPECT_GT(std::abs(above - below), 0.05) << x0;
  }
}

TEST(Pictures, WritesExactlyTheListedFilesAndTheSameBytesEveryRun) {
  // The process id keeps test programs running side by side out of each other's folders.
  const auto second = std::filesystem::temp_directory_path() / ("brakmor-art-again-" + std::to_string(getpid()));
  write_all_pictures(second.string());
  const auto files = picture_files();
  std::set<std::string> listed(files.begin(), files.end()), written;
  for (const auto& e : std::filesystem::recursive_directory_iterator(second))
    if (e.is_regular_file()) written.insert(std::filesystem::relative(e.path(), second).generic_string());
  // Comparing sets catches both a listed file that was not written and a written file that is not
  // listed.
  EXPECT_EQ(written, listed);
  for (const auto& f : listed) {
    const std::string again = file_bytes(std::filesystem::path(second) / f);
    // file_bytes() gives an empty string for a file it cannot open, so two missing files would
    // otherwise count as equal.
    EXPECT_FALSE(again.empty()) << f;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both pictures' raw bytes.
    EXPECT_TRUE(again == file_bytes(generated_dir() / f)) << f << " differs between runs";
  }
  std::filesystem::remove_all(second);
}

}  // namespace
}  // namespace brakmor::art::testing
