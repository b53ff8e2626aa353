#pragma once
#include <array>
#include <string_view>

namespace brakmor {

// The five poses every kind has, each a right-facing block followed by its mirrored left-facing block.
enum class Pose { Idle, Walk, Jump, GroundAttack, AirAttack };

struct PoseBlock {
  Pose pose;
  int length;  // pictures in the right-facing block (the left-facing block has as many)
};

// Where a kind's sprites live and how its frame list is laid out.
struct GalleryLayout {
  std::string_view folder;  // under sprites/
  int frame_width;
  int frame_height;
  std::array<PoseBlock, 5> blocks;  // in frame-list order

  int frame_count() const {
    int n = 0;
    for (const auto& b : blocks) n += 2 * b.length;
    return n;
  }
  // First frame-list index of the right-facing block of a pose; its left-facing block follows at once.
  int first_index(Pose pose) const {
    int n = 0;
    for (const auto& b : blocks) {
      if (b.pose == pose) return n;
      n += 2 * b.length;
    }
    return -1;
  }
  int length(Pose pose) const {
    for (const auto& b : blocks)
      if (b.pose == pose) return b.length;
    return 0;
  }
};

}  // namespace brakmor
