/*
 * Compares the picture file numbers that the frame plan yields for three gallery layouts with
 * lists written out by hand. One test checks the whole list and its length, the other the pose and
 * first file of chosen blocks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/loading_of_picters_Rumble.h"
#include "art/frame_plan.h"

namespace brakmor::art {
namespace {

// Both ends of a span are included, so {43, 43} gives one number.
std::vector<int> ranges(std::initializer_list<std::pair<int, int>> spans) {
  std::vector<int> out;
  for (auto [from, to] : spans)
    for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}

struct PlanCase {
  const GalleryLayout* layout;
  std::vector<int> files;
};

TEST(FramePlan, WritesOnlyTheRightFacingBlocksNumberedByFrameListPosition) {
  const PlanCase cases[] = {
      {&GalleryRak, ranges({{1, 14}, {29, 35}, {43, 43}, {45, 54}, {65, 73}})},
      {&GalleryGlaid, ranges({{1, 11}, {23, 29}, {37, 37}, {39, 48}, {59, 68}})},
      {&GaleryRumble, ranges({{1, 14}, {29, 36}, {45, 45}, {47, 52}, {59, 66}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout->folder));
    EXPECT_EQ(planned_files(*c.layout), c.files);
  }
  // For Rak the spans add up as 14 + 7 + 1 + 10 + 9 = 41.
  EXPECT_EQ(planned_files(GalleryRak).size(), 41u);
  EXPECT_EQ(planned_files(GalleryGlaid).size(), 39u);
  EXPECT_EQ(planned_files(GaleryRumble).size(), 37u);
}

// File numbers alone don't tell which pose a block holds, so poses are checked here.
TEST(FramePlan, KeepsEachKindsBlockOrder) {
  const auto glaid = plan_blocks(GalleryGlaid);
  ASSERT_EQ(glaid.size(), 5u);
  EXPECT_EQ(glaid[3].pose, Pose::AirAttack);
  EXPECT_EQ(glaid[3].first_file, 39);
  EXPECT_EQ(glaid[4].pose, Pose::GroundAttack);
  EXPECT_EQ(glaid[4].first_file, 59);
  const auto rumble = plan_blocks(GaleryRumble);
  EXPECT_EQ(rumble[3].pose, Pose::GroundAttack);
  EXPECT_EQ(rumble[3].first_file, 47);
}

}  // namespace
}  // namespace brakmor::art
