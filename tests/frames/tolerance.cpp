/*
 * Measures how far two frames lie apart, judges whether that is near enough, and writes pictures
 * of a mismatch to disk. compare() walks the pixels once, adding each unmasked difference to the
 * frame's sum and to its block's, then turns the sums into means; within_tolerance() and
 * describe() read the Difference it returns. save_evidence() takes the same per-pixel measure and
 * masks to draw its picture. Nothing is kept between calls.
 */
#include "frames/tolerance.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace brakmor::frames {

namespace {

// The sum over three channels, 0 to 765, with the top byte left out; compare() divides by 3 later.
// The casts to int come before the subtraction, which would wrap round if it were unsigned.
int pixel_difference(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift : {16, 8, 0})
    sum += std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu));
  return sum;
}

bool is_masked(const std::vector<Rect>& masked, int x, int y) {
  return std::any_of(masked.begin(), masked.end(), [&](const Rect& r) { return r.contains(x, y); });
}

}  // namespace

std::string Difference::describe() const {
  std::ostringstream s;
  if (!same_size) return "the frames differ in size";
  s << "mean difference " << mean << " (tolerated " << kMeanTolerance << "), worst 16x16 block " << worst_block
    << " at (" << worst_block_x << ", " << worst_block_y << ") (tolerated " << kBlockTolerance << ")";
  return s.str();
}

Difference compare(const Image& expected, const Image& actual, const std::vector<Rect>& masked) {
  Difference d;
  if (expected.width != actual.width || expected.height != actual.height) {
    d.same_size = false;
    return d;
  }
  // Rounded up, so a partial block at the right or bottom edge gets sums of its own: 800 x 700
  // gives 50 columns and 44 rows, the last row 12 pixels high.
  const int columns = (expected.width + kBlock - 1) / kBlock, rows = (expected.height + kBlock - 1) / kBlock;
  std::vector<long> block_sum(static_cast<std::size_t>(columns) * rows, 0), block_count(block_sum.size(), 0);
  long total = 0, counted = 0;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (is_masked(masked, x, y)) continue;
      const int diff = pixel_difference(expected.at(x, y), actual.at(x, y));
      // Blocks are stored row by row: with 50 columns, pixel (40, 20) falls in block 1 * 50 + 2 =
      // 52.
      const std::size_t block = static_cast<std::size_t>(y / kBlock) * columns + x / kBlock;
      block_sum[block] += diff;
      ++block_count[block];
      total += diff;
      ++counted;
    }
  }
  // With every pixel masked nothing is counted, and the mean is 0 instead of a division by zero.
  d.mean = counted ? static_cast<double>(total) / counted / 3 : 0;
  for (std::size_t b = 0; b < block_sum.size(); ++b) {
    if (!block_count[b]) continue;
    const double mean = static_cast<double>(block_sum[b]) / block_count[b] / 3;
    // Strictly greater, so the first of equally bad blocks is the one reported.
    if (mean > d.worst_block) {
      d.worst_block = mean;
      d.worst_block_x = static_cast<int>(b % columns) * kBlock;
      d.worst_block_y = static_cast<int>(b / columns) * kBlock;
    }
  }
  return d;
}

bool within_tolerance(const Difference& d) {
  return d.same_size && d.mean <= kMeanTolerance && d.worst_block <= kBlockTolerance;
}

void save_evidence(const std::filesystem::path& dir, const std::string& name, const Image& expected,
                   const Image& actual, const std::vector<Rect>& masked) {
  std::filesystem::create_directories(dir);
  save_image(expected, dir / (name + "-expected.png"));
  save_image(actual, dir / (name + "-actual.png"));
  // Both pictures are already saved here, so frames of different sizes still leave evidence, only
  // without a difference picture.
  if (expected.width != actual.width || expected.height != actual.height) return;
  Image difference(expected.width, expected.height);
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (is_masked(masked, x, y)) {
        difference.at(x, y) = 0xFF0000C0u;
        continue;
      }
      // Four times the channel sum, capped: a sum of 10 becomes grey 40, and 64 or more becomes
      // white.
      const auto level =
          static_cast<std::uint32_t>(std::min(255, pixel_difference(expected.at(x, y), actual.at(x, y)) * 4));
      difference.at(x, y) = 0xFF000000u | level << 16 | level << 8 | level;
    }
  }
  save_image(difference, dir / (name + "-difference.png"));
}

std::filesystem::path evidence_dir() {
  // A variable set to nothing counts as unset.
  if (const char* dir = std::getenv("BRAKMOR_FRAME_EVIDENCE"); dir && *dir) return dir;
  return std::filesystem::current_path() / "frame-evidence";
}

}  // namespace brakmor::frames
