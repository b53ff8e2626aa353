// The tools the other fault tests lean on, checked against a game whose pictures are all whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>

#include "faults/game_runs.h"
#include "faults/loading_order.h"

namespace {

using namespace brakmor::faults;
namespace fs = std::filesystem;

// The size comparison catches a picture listed twice; the set comparison catches both a drawn
// picture that no list names and a listed one that was not drawn.
TEST(LoadingOrder, NamesEveryPictureTheGeneratorDrawsOnce) {
  std::vector<std::string> listed = start_up_pictures();
  listed.push_back(kHitPicture);
  std::ranges::copy(second_colours_pictures(), std::back_inserter(listed));
  const std::set<std::string> unique(listed.begin(), listed.end());
  EXPECT_EQ(unique.size(), listed.size());
  std::set<std::string> drawn;
  for (const auto& entry : fs::recursive_directory_iterator(BRAKMOR_SPRITES))
    if (entry.is_regular_file() && entry.path().filename() != ".stamp")
      drawn.insert(fs::relative(entry.path(), BRAKMOR_SPRITES).string());
  EXPECT_EQ(unique, drawn);
}

// Shows that the spy does record a window, without which an empty `windows` in the broken-picture
// tests would prove nothing. A game still running at run_child's limit fails the exit check.
TEST(WindowSpy, SeesTheWindowOfAWholeGame) {
  SpriteFarm farm;
  const GameRun run = run_game(farm, {{"BRAKMOR_WINDOW_SPY_EXIT", "1"}});
  EXPECT_TRUE(run.end.exited && run.end.status == 3) << run.end.describe();
  EXPECT_EQ(run.windows, "1200x800\n");
}

}  // namespace
