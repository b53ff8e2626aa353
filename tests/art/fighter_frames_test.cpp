#include "art/fighter_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "art/fighter_look.h"
#include "art/frame_plan.h"
#include "art/generated_pictures.h"
#include "art/strike_plan.h"

namespace brakmor::art::testing {
namespace {

std::vector<FighterArt> kinds() { return {rak_art(), glaid_art(), rumble_art()}; }

std::filesystem::path frame_file(const FighterArt& art, int number) {
  return generated_dir() / std::string(art.layout.folder) / (std::to_string(number) + ".png");
}

int opaque_count(const SDL_Surface* s) {
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) n += alpha(pixel(s, x, y)) > 128;
  return n;
}

// The right-most opaque column among rows y0..y1, or -1.
int rightmost_opaque(const SDL_Surface* s, int y0, int y1) {
  for (int x = s->w - 1; x >= 0; --x)
    for (int y = y0; y <= y1; ++y)
      if (alpha(pixel(s, x, y)) > 128) return x;
  return -1;
}

// Opaque rows of one column.
std::vector<int> opaque_rows(const SDL_Surface* s, int x) {
  std::vector<int> rows;
  for (int y = 0; y < s->h; ++y)
    if (alpha(pixel(s, x, y)) > 128) rows.push_back(y);
  return rows;
}

// A strike that lands beyond the mirrored frame (Rumble's, facing left) can only be reached at the frame's
// front column, and a hold's first strike shows the stance or the walk, so a fist may cover that column near
// a strike's height: up to the 30 px a jump moves the figure between the frame on screen and the strike, plus
// half a fist. Nothing else may.
constexpr int FrontColumnBand = 40;
std::vector<int> front_column_strike_rows(const FighterArt& art) {
  std::vector<int> rows;
  for (Pose pose : {Pose::GroundAttack, Pose::AirAttack}) {
    const StrikeSight sight = strike_sight(*art.kind, art.layout, pose);
    if (sight.left.x >= art.layout.frame_width) rows.push_back(static_cast<int>(sight.left.y));
  }
  return rows;
}

int lowest_opaque_row(const SDL_Surface* s) {
  for (int y = s->h - 1; y >= 0; --y)
    for (int x = 0; x < s->w; ++x)
      if (alpha(pixel(s, x, y)) > 128) return y;
  return -1;
}

TEST(FighterFrames, EveryFrameIsAFigureOnATransparentGroundStandingOnTheFrameBottom) {
  for (const auto& art : kinds()) {
    const int w = art.layout.frame_width, h = art.layout.frame_height;
    for (int number : planned_files(art.layout)) {
      SCOPED_TRACE(std::string(art.layout.folder) + "/" + std::to_string(number));
      const SurfacePtr s = load_argb(frame_file(art, number));
      ASSERT_TRUE(s) << SDL_GetError();
      ASSERT_EQ(s->w, w);
      ASSERT_EQ(s->h, h);
      for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(alpha(pixel(s.get(), x, y)), 0u);
      const double coverage = double(opaque_count(s.get())) / (w * h);
      EXPECT_GT(coverage, 0.08);
      EXPECT_LT(coverage, 0.60);
      // Feet reach the floor a couple of pixels above the bottom edge; no other edge cuts the figure.
      EXPECT_GE(lowest_opaque_row(s.get()), h - 6);
      EXPECT_LT(lowest_opaque_row(s.get()), h);
      EXPECT_EQ(rightmost_opaque(s.get(), 0, 0), -1) << "top";
      for (int y : opaque_rows(s.get(), w - 1))
        EXPECT_TRUE(std::ranges::any_of(front_column_strike_rows(art),
                                        [&](int row) { return std::abs(y - row) <= FrontColumnBand; }))
            << "right, row " << y;
      int left = 0;
      for (int y = 0; y < h; ++y) left += alpha(pixel(s.get(), 0, y)) > 0;
      EXPECT_EQ(left, 0) << "left";
    }
  }
}

TEST(FighterFrames, EveryFrameOfACycleDiffersFromTheNextIncludingTheLoopBack) {
  for (const auto& art : kinds())
    for (const auto& block : plan_blocks(art.layout)) {
      if (block.length < 2) continue;
      for (int i = 0; i < block.length; ++i) {
        const int a = block.first_file + i, b = block.first_file + (i + 1) % block.length;
        EXPECT_NE(file_bytes(frame_file(art, a)), file_bytes(frame_file(art, b)))
            << art.layout.folder << " " << a << " and " << b;
      }
    }
}

struct ReachCase {
  Pose pose;
  int y;  // the strike's height in the frame
  int x;  // where it lands
};

TEST(FighterFrames, RakStrikesLandWhereTheGameHitsAndNoFurther) {
  const FighterArt rak = rak_art();
  const ReachCase cases[] = {{Pose::GroundAttack, 200, 350}, {Pose::AirAttack, 250, 350}};
  for (const auto& c : cases) {
    const auto blocks = plan_blocks(rak.layout);
    const auto block = *std::find_if(blocks.begin(), blocks.end(), [&](auto& b) { return b.pose == c.pose; });
    int furthest = -1;
    for (int i = 0; i < block.length; ++i) {
      const SurfacePtr s = load_argb(frame_file(rak, block.first_file + i));
      ASSERT_TRUE(s);
      furthest = std::max(furthest, rightmost_opaque(s.get(), c.y - 6, c.y + 6));
    }
    EXPECT_NEAR(furthest, c.x, 10) << "strike at height " << c.y;
  }
}

TEST(FighterFrames, GlaidHoldsTheGamesRifleOverlayInBothHandsAndDrawsNoRifleOfItsOwnThere) {
  const FighterArt glaid = glaid_art();
  const int first = plan_blocks(glaid.layout)[4].first_file;  // ground attack, files 59..68
  ASSERT_EQ(first, 59);
  for (int i = 0; i < glaid.layout.length(Pose::GroundAttack); ++i) {
    const int number = first + i;
    SCOPED_TRACE(number);
    const Skeleton s = frame_skeleton(glaid, Pose::GroundAttack, i);
    const bool overlaid = number == 63 || number == 64;
    EXPECT_EQ(s.hold == Hold::Overlay, overlaid);
    if (!overlaid) continue;
    // The rifle picture is laid at (180, 285); its pistol grip and front grip are where the hands are.
    EXPECT_NEAR(s.near_hand.x, 180 + 62, 1.5);
    EXPECT_NEAR(s.near_hand.y, 285 + 44, 1.5);
    EXPECT_NEAR(s.far_hand.x, 180 + 112, 3);
    EXPECT_NEAR(s.far_hand.y, 285 + 36, 3);
    const SurfacePtr pic = load_argb(frame_file(glaid, number));
    ASSERT_TRUE(pic);
    EXPECT_LT(rightmost_opaque(pic.get(), 300, 312), 330) << "the barrel would be doubled under the game's rifle";
  }
}

// The second colours: KIND_alt/ holds a file for every file of KIND/, of the same size and outline,
// in clearly other colours.
TEST(FighterFrames, TheSecondColoursHaveEveryFrameAtItsSizeInAnotherPalette) {
  namespace fs = std::filesystem;
  for (const FighterArt& art : kinds()) {
    const std::string kind(art.layout.folder);
    SCOPED_TRACE(kind);
    const fs::path first = generated_dir() / kind, second = generated_dir() / (kind + "_alt");
    std::vector<std::string> names, second_names;
    for (const auto& e : fs::directory_iterator(first)) names.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(second)) second_names.push_back(e.path().filename().string());
    std::ranges::sort(names);
    std::ranges::sort(second_names);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(second_names, names);
    double colour_distance = 0;
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const SurfacePtr a = load_argb(first / name), b = load_argb(second / name);
      ASSERT_TRUE(a && b);
      ASSERT_EQ(b->w, a->w);
      ASSERT_EQ(b->h, a->h);
      ASSERT_EQ(a->w, art.layout.frame_width);
      ASSERT_EQ(a->h, art.layout.frame_height);
      int same_outline = 0, opaque = 0;
      double sum = 0;
      for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
          const uint32_t pa = pixel(a.get(), x, y), pb = pixel(b.get(), x, y);
          if (alpha(pa) == 0 && alpha(pb) == 0) continue;
          ++opaque;
          same_outline += alpha(pa) == alpha(pb);
          for (int shift : {0, 8, 16}) sum += std::abs(int(pa >> shift & 0xFF) - int(pb >> shift & 0xFF));
        }
      // The same figure: where either is drawn, both are, to the same cover.
      EXPECT_EQ(same_outline, opaque);
      colour_distance += sum / std::max(opaque, 1) / 3;
    }
    // On average over the frames each channel of a drawn pixel differs by this much (the skin stays the
    // same; Rumble shows the most of it, at 22).
    EXPECT_GT(colour_distance / names.size(), 15.0);
  }
}

}  // namespace
}  // namespace brakmor::art::testing
