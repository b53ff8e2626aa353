// The desktop icon: cop.ico's design at every hicolor size, and as an SVG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace brakmor::install {
namespace {

namespace fs = std::filesystem;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const fs::path kIcons = fs::path(BRAKMOR_BUILD_DIR) / "icons" / "hicolor";

Surface load_argb(const fs::path& path) {
  Surface raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint32_t pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

fs::path png_of(int size) {
  return kIcons / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "brakmor.png";
}

TEST(DesktopIcon, At32PixelsIsTheGamesOwnWindowIcon) {
  const Surface icon = load_argb(png_of(32));
  const Surface cop = load_argb(fs::path(BRAKMOR_BUILD_DIR) / "sprites" / "cop.ico");
  ASSERT_TRUE(icon && cop) << IMG_GetError();
  ASSERT_EQ(icon->w, cop->w);
  ASSERT_EQ(icon->h, cop->h);
  // The same colour wherever both show anything, and clear in the same places. (SDL reads the ICO's
  // soft edge as fully opaque, so opacity itself is compared only as clear or not.)
  int worst = 0, clear_in_one_only = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t a = pixel(icon.get(), x, y), b = pixel(cop.get(), x, y);
      if ((channel(a, 24) == 0) != (channel(b, 24) == 0)) ++clear_in_one_only;
      if (channel(a, 24) == 0 || channel(b, 24) == 0) continue;
      for (int shift : {16, 8, 0}) worst = std::max(worst, std::abs(channel(a, shift) - channel(b, shift)));
    }
  EXPECT_EQ(clear_in_one_only, 0);
  EXPECT_LE(worst, 2);
}

class DesktopIconSize : public ::testing::TestWithParam<int> {};

// Every size, shrunk to 32 pixels, looks like the 32-pixel icon: the same badge, not a stretched copy
// of a small picture nor another drawing.
TEST_P(DesktopIconSize, IsSquareTransparentAroundAndTheSameBadge) {
  const int size = GetParam();
  const Surface icon = load_argb(png_of(size));
  const Surface small = load_argb(png_of(32));
  ASSERT_TRUE(icon && small) << IMG_GetError();
  EXPECT_EQ(icon->w, size);
  EXPECT_EQ(icon->h, size);
  for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
    EXPECT_EQ(channel(pixel(icon.get(), x, y), 24), 0) << x << "," << y;
  EXPECT_EQ(channel(pixel(icon.get(), size / 2, size / 2), 24), 255);

  // Compared on an 8 x 8 grid of cells, each averaged in both pictures.
  constexpr int kCells = 8;
  double worst = 0;
  for (int cy = 0; cy < kCells; ++cy)
    for (int cx = 0; cx < kCells; ++cx)
      for (int shift : {24, 16, 8, 0}) {
        auto mean = [&](const SDL_Surface* s) {
          const int cell = s->w / kCells;
          double sum = 0;
          for (int y = cy * cell; y < (cy + 1) * cell; ++y)
            for (int x = cx * cell; x < (cx + 1) * cell; ++x) sum += channel(pixel(s, x, y), shift);
          return sum / (cell * cell);
        };
        worst = std::max(worst, std::abs(mean(icon.get()) - mean(small.get())));
      }
  EXPECT_LT(worst, 40.0) << "the " << size << " px icon is not the 32 px badge";
}

INSTANTIATE_TEST_SUITE_P(Hicolor, DesktopIconSize, ::testing::Values(16, 48, 64, 128, 256));

TEST(DesktopIcon, ScalableOneIsAnSvgOfTheBadge) {
  const fs::path svg = kIcons / "scalable" / "apps" / "brakmor.svg";
  const Surface icon = load_argb(svg);
  ASSERT_TRUE(icon) << IMG_GetError();
  EXPECT_EQ(icon->w, 256);
  EXPECT_EQ(channel(pixel(icon.get(), 0, 0), 24), 0);
  const std::uint32_t middle = pixel(icon.get(), 128, 128);  // the navy dot at the star's heart
  EXPECT_EQ(channel(middle, 24), 255);
  EXPECT_GT(channel(middle, 0), channel(middle, 16));
  const std::uint32_t star = pixel(icon.get(), 128, 60);  // gold
  EXPECT_GT(channel(star, 16), channel(star, 0));
}

}  // namespace
}  // namespace brakmor::install
