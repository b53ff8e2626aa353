#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "frames/image.h"

namespace brakmor::frames {

struct Rect {
  int x, y, w, h;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// How far one frame is from another: per pixel the mean of the three colour channels' absolute
// differences (0 to 255), averaged over the frame and over each 16 x 16 block of the frame's grid.
// Masked pixels (texts drawn by the font) count in neither.
struct Difference {
  bool same_size = true;
  double mean = 0;
  double worst_block = 0;
  int worst_block_x = 0, worst_block_y = 0;  // top-left corner of that block
  std::string describe() const;
};

inline constexpr int kBlock = 16;
// A frame drawn by other means than the oracle's may differ by the rounding of each blend and by the
// resampling of stretched pictures (the health bars are stretched tick after tick, which blurs them).
// A missing or misplaced picture of the size of a health bar shifts the worst block by far more.
inline constexpr double kMeanTolerance = 0.5;
inline constexpr double kBlockTolerance = 8.0;

Difference compare(const Image& expected, const Image& actual, const std::vector<Rect>& masked = {});
bool within_tolerance(const Difference& d);

// Writes NAME-expected.png, NAME-actual.png and NAME-difference.png (masked pixels blue, other
// pixels the difference scaled up, so a faint blur still shows) into `dir`, for the reader.
void save_evidence(const std::filesystem::path& dir, const std::string& name, const Image& expected,
                   const Image& actual, const std::vector<Rect>& masked = {});

// Where evidence of a failed comparison goes: $BRAKMOR_FRAME_EVIDENCE, or frame-evidence/ in the
// current folder (the build folder under CTest).
std::filesystem::path evidence_dir();

}  // namespace brakmor::frames
