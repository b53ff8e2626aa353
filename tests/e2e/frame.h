#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "frames/image.h"

namespace brakmor::e2e {

// One picture of the game's window: rows top to bottom, each pixel 0xRRGGBB.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// How many pixels differ by more than `slack` in some channel; frames of different sizes differ everywhere.
std::size_t differing_pixels(const Frame& a, const Frame& b, int slack = 0);

// `frame` scaled smoothly to fill `out_w` x `out_h` with its aspect kept, black bars around: what a
// display of that size should show of it.
Frame scaled(const Frame& frame, int out_w, int out_h);

// The same pixels, opaque, for the frame oracle's comparisons.
frames::Image as_image(const Frame& frame);

// A part of a frame: left and top inside it, right and bottom just outside.
struct Region {
  int left, top, right, bottom;
};
// The frame with these parts black: two frames compared where one bears words over the other.
Frame without(Frame frame, const std::vector<Region>& hidden);

Frame load_png(const std::filesystem::path& path);
// Kept for a person to look at when a comparison fails.
void save_png(const Frame& frame, const std::filesystem::path& path);

}  // namespace brakmor::e2e
