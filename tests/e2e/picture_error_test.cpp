// A picture the game cannot read, met as a player who started it from the desktop meets it: the game
// stops with its one line on standard error and, a display being there, shows the same words in a box
// of its own; closing the box with Return ends the game with the status of a stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "child_process.h"
#include "keyboard.h"
#include "temp_dir.h"
#include "x_connection.h"
#include "x_window.h"
#include "xvfb.h"

namespace brakmor::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game's own sprites folder laid out again under `into`, every file a link to the built one but
// `junk`, which holds bytes no picture starts with.
void lay_sprites_with_junk(const fs::path& into, const fs::path& junk) {
  const fs::path built = fs::path(BRAKMOR_BUILD_DIR) / "sprites";
  for (const auto& entry : fs::recursive_directory_iterator(built)) {
    const fs::path relative = fs::relative(entry.path(), built);
    const fs::path target = into / relative;
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else if (relative != junk) {
      fs::create_directories(target.parent_path());
      fs::create_symlink(entry.path(), target);
    }
  }
  std::ofstream(into / junk, std::ios::binary) << "this is not a picture\n";
}

TEST(PictureError, AJunkPictureIsToldOnStandardErrorAndInABoxThatReturnCloses) {
  // Rak's first picture is the first the game reads.
  const std::string junk = "Rak/1.png";
  TempDir dir;
  lay_sprites_with_junk(dir.path() / "sprites", junk);
  Xvfb xvfb(dir.path() / "xvfb.log");
  XConnection x(xvfb.display());
  const Keyboard keyboard(xvfb.display());

  Launch launch;
  launch.argv = {BRAKMOR_GAME};
  launch.directory = dir.path();
  launch.environment["DISPLAY"] = xvfb.display();
  launch.environment["SDL_VIDEODRIVER"] = std::nullopt;  // the real X11 driver, whatever the caller set
  launch.environment["SDL_AUDIODRIVER"] = "dummy";
  launch.environment["XDG_CONFIG_HOME"] = (dir.path() / "config").string();
  launch.environment["XDG_DATA_HOME"] = (dir.path() / "data").string();
  launch.errors = dir.path() / "game.err";
  ChildProcess game(launch);

  const std::optional<Window> box = find_window_titled(x, "Brakmor stopped", 30s);
  const std::string said = read_file(dir.path() / "game.err");
  ASSERT_TRUE(box) << "no box; the game " <<
      [&] {
        const auto ending = game.wait_for_end(0ms);
        return ending ? ending->describe() : std::string("still runs");
      }() << ", its errors:\n"
                   << said;
  // The line came first, and the box holds the game until the player has read it.
  EXPECT_TRUE(said.starts_with("brakmor: sprites/" + junk + ": ")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_FALSE(game.wait_for_end(0ms)) << "the game ended with its box still up";

  ASSERT_EQ(focus_on(x, *box), *box);
  keyboard.tap("Return", 50ms);
  const std::optional<Ending> ending = game.wait_for_end(30s);
  ASSERT_TRUE(ending) << "Return did not close the box";
  EXPECT_TRUE(ending->exited && ending->code == 1) << "the game " << ending->describe();
  EXPECT_EQ(read_file(dir.path() / "game.err"), said) << "more was said after the box";
}

}  // namespace
}  // namespace brakmor::e2e
