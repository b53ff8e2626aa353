#include "art/frame_plan.h"

namespace brakmor::art {

std::vector<PlannedBlock> plan_blocks(const GalleryLayout& layout) {
  std::vector<PlannedBlock> out;
  int so_far = 0;
  for (const auto& b : layout.blocks) {
    out.push_back({b.pose, so_far + 1, b.length});
    so_far += 2 * b.length;  // the mirrored left-facing block follows and has no files of its own
  }
  return out;
}

std::vector<int> planned_files(const GalleryLayout& layout) {
  std::vector<int> out;
  for (const auto& b : plan_blocks(layout))
    for (int i = 0; i < b.length; ++i) out.push_back(b.first_file + i);
  return out;
}

}  // namespace brakmor::art
