#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "frame.h"
#include "keyboard.h"
#include "pointer.h"
#include "temp_dir.h"
#include "x_connection.h"
#include "xvfb.h"

namespace brakmor::e2e {

// What the window showed while we waited for one of the expected frames.
struct Sighting {
  bool shown = false;                // some grab differed from an expected frame in at most the tolerated pixels
  std::size_t fewest_differing = 0;  // over every grab and expected frame
  std::string note;                  // where the last grab was kept when nothing matched
  std::string closest;               // the nearest miss, when compared within the frames' tolerance
};

// How a session's X server and game start.
struct SessionSetup {
  std::string screen = "1920x1080";
  // The settings file the game finds at start; nullopt: none. The game reads and writes it under a
  // folder of the session's own, never the user's.
  std::optional<std::string> settings;
  // A small window manager, as every desktop has: it is what carries a window to fullscreen and back.
  bool window_manager = false;
  // Which build of the game, started where, with what added to or overridden in its environment.
  std::filesystem::path program = BRAKMOR_GAME;
  std::filesystem::path directory = BRAKMOR_BUILD_DIR;  // where "sprites/" is, like `make play`
  std::map<std::string, std::string> environment;
  // The game's command line after its name.
  std::vector<std::string> arguments;
};

// The game in its window on a private X server, started from the build directory like `make play`.
// Everything it started is stopped when it goes, in the order game, connection, server.
class GameSession {
 public:
  explicit GameSession(const SessionSetup& setup = {});
  // `environment` adds to or overrides the game's environment (SDL's dummy audio driver by default).
  explicit GameSession(const std::map<std::string, std::string>& environment);
  // Another build of the game (an installed one), started in `directory`.
  GameSession(const std::filesystem::path& program, const std::filesystem::path& directory);
  // The settings file as the game left it (empty when there is none).
  std::string settings_file() const;

  Window window() const { return window_; }
  XConnection& x() { return x_; }
  // The X display the game's window is on.
  std::string display() const { return xvfb_.display(); }
  const Pointer& pointer() const { return pointer_; }
  const Keyboard& keyboard() const { return keyboard_; }
  pid_t game_pid() const { return game_->pid(); }
  std::string game_errors() const;
  // What the game has written on its standard output so far (it flushes every line).
  std::string game_output() const;

  // Grabs the window until it shows one of `expected` (differing in at most `tolerated` pixels),
  // giving up after `limit` or once the game has ended.
  // A pixel differs when one of its channels is more than `slack` away.
  Sighting wait_to_show(const std::vector<Frame>& expected, std::size_t tolerated = 0,
                        std::chrono::milliseconds limit = std::chrono::seconds(30), int slack = 0);
  // The same, but a grab counts when it lies within the frame oracle's tolerance (mean and worst
  // 16 x 16 block) of one of `expected`, both compared without the `hidden` parts.
  Sighting wait_to_look_like(const std::vector<Frame>& expected,
                             std::chrono::milliseconds limit = std::chrono::seconds(30),
                             const std::vector<Region>& hidden = {});
  // Grabs the window until `matches` says a grab is what was awaited, giving up after `limit` or once
  // the game has ended.
  Sighting wait_until(const std::function<bool(const Frame&)>& matches,
                      std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Waits (generously) for the game to end; nullopt if it is still running.
  std::optional<Ending> wait_for_end(std::chrono::milliseconds limit = std::chrono::seconds(30));

 private:
  TempDir dir_;
  Xvfb xvfb_;
  XConnection x_;
  Pointer pointer_;
  Keyboard keyboard_;
  void start_window_manager();
  template <typename Matches>
  Sighting wait_for(Matches matches, std::chrono::milliseconds limit);

  std::unique_ptr<ChildProcess> window_manager_;
  std::unique_ptr<ChildProcess> game_;
  Window window_ = 0;
};

}  // namespace brakmor::e2e
