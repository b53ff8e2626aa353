#pragma once
#include <chrono>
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
};

// How a session's X server and game start.
struct SessionSetup {
  std::string screen = "1920x1080";
  // The settings file the game finds at start; nullopt: none. The game reads and writes it under a
  // folder of the session's own, never the user's.
  std::optional<std::string> settings;
  // A small window manager, as every desktop has: it is what carries a window to fullscreen and back.
  bool window_manager = false;
};

// The game in its window on a private X server, started from the build directory like `make play`.
// Everything it started is stopped when it goes, in the order game, connection, server.
class GameSession {
 public:
  explicit GameSession(const SessionSetup& setup = {});
  // The settings file as the game left it (empty when there is none).
  std::string settings_file() const;

  Window window() const { return window_; }
  XConnection& x() { return x_; }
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
                        std::chrono::milliseconds limit = std::chrono::seconds(10), int slack = 0);
  // Waits (generously) for the game to end; nullopt if it is still running.
  std::optional<Ending> wait_for_end(std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  void start_window_manager();

  TempDir dir_;
  Xvfb xvfb_;
  XConnection x_;
  Pointer pointer_;
  Keyboard keyboard_;
  std::unique_ptr<ChildProcess> window_manager_;
  std::unique_ptr<ChildProcess> game_;
  Window window_ = 0;
};

}  // namespace brakmor::e2e
