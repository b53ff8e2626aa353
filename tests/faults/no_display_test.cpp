// The game asked for a display it cannot have stops with one clear line, before any window.
#include <gtest/gtest.h>

#include <algorithm>

#include "faults/game_runs.h"

namespace {

using namespace brakmor::faults;

struct NoDisplay {
  const char* name;
  std::map<std::string, std::optional<std::string>> environment;
};

void PrintTo(const NoDisplay& n, std::ostream* os) { *os << n.name; }

using NoDisplayTest = ::testing::TestWithParam<NoDisplay>;

TEST_P(NoDisplayTest, StopsWithOneClearLine) {
  SpriteFarm farm;
  const GameRun run = run_game(farm, GetParam().environment);
  EXPECT_TRUE(run.end.exited && run.end.status != 0) << run.end.describe();
  EXPECT_EQ(run.end.out, "");
  EXPECT_EQ(std::count(run.end.err.begin(), run.end.err.end(), '\n'), 1) << run.end.err;
  EXPECT_TRUE(run.end.err.starts_with("brakmor: no display")) << run.end.err;
  EXPECT_EQ(run.windows, "");
}

INSTANTIATE_TEST_SUITE_P(
    X11, NoDisplayTest,
    ::testing::Values(
        NoDisplay{"DisplayUnset", {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", std::nullopt}}},
        NoDisplay{"NobodyServesTheDisplay", {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":9731"}}},
        NoDisplay{"MalformedDisplayName", {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", "no display here"}}},
        // Left to itself SDL would fall back to drawing nowhere and the game would run unseen.
        NoDisplay{"NoDisplayNamedAtAll",
                  {{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}},
        NoDisplay{"NobodyServesTheDisplayAndNoDriverAsked",
                  {{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", ":9731"}, {"WAYLAND_DISPLAY", std::nullopt}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
