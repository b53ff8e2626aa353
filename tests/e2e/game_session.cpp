/*
 * Starts the game on an X display of its own and lets a test steer and watch its window. The
 * constructor brings things up in order: display, input, window manager if wanted, settings file,
 * game; it returns once the window is found. The waits that look at the picture share wait_for,
 * which grabs the window again and again and hands each grab to a matcher; they differ in that
 * matcher and in what they report. Settings and logs lie under dir_ and are read back from there.
 */
#include "game_session.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "frames/tolerance.h"
#include "x_window.h"

namespace brakmor::e2e {

namespace {

constexpr auto kWindowLimit = std::chrono::seconds(30);  // the game draws nothing before all pictures load

}  // namespace

namespace {

SessionSetup with_environment(const std::map<std::string, std::string>& environment) {
  SessionSetup setup;
  setup.environment = environment;
  return setup;
}

SessionSetup elsewhere(const std::filesystem::path& program, const std::filesystem::path& directory) {
  SessionSetup setup;
  setup.program = program;
  setup.directory = directory;
  return setup;
}

}  // namespace

GameSession::GameSession(const std::map<std::string, std::string>& environment)
    : GameSession(with_environment(environment)) {}

GameSession::GameSession(const std::filesystem::path& program, const std::filesystem::path& directory)
    : GameSession(elsewhere(program, directory)) {}

// Members are built in the order the class declares them, so dir_ has to come before xvfb_, and
// xvfb_ before the three that take its display.
GameSession::GameSession(const SessionSetup& setup)
    : xvfb_(dir_.path() / "xvfb.log", setup.screen),
      x_(xvfb_.display()),
      pointer_(xvfb_.display()),
      keyboard_(xvfb_.display()) {
  // Started before the game, so that the window is managed from its first appearance.
  if (setup.window_manager) start_window_manager();
  if (setup.settings) {
    std::filesystem::create_directories(dir_.path() / "config" / "brakmor");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the game is launched.
    std::ofstream(dir_.path() / "config" / "brakmor" / "settings.ini") << *setup.settings;
  }
  Launch launch;
  launch.environment["XDG_CONFIG_HOME"] = (dir_.path() / "config").string();
  launch.argv = {setup.program.string()};
  launch.argv.insert(launch.argv.end(), setup.arguments.begin(), setup.arguments.end());
  launch.directory = setup.directory;
  launch.environment["DISPLAY"] = xvfb_.display();
  // SDL's dummy driver needs no sound device.
  launch.environment["SDL_AUDIODRIVER"] = "dummy";
  launch.environment["SDL_VIDEODRIVER"] = std::nullopt;  // the real X11 driver, whatever the caller set
  // Applied last, so a test's own value wins over the ones set above.
  for (const auto& [name, value] : setup.environment) launch.environment[name] = value;
  launch.output = dir_.path() / "game.out";
  launch.errors = dir_.path() / "game.err";
  game_ = std::make_unique<ChildProcess>(launch);

  const std::optional<Window> found = find_window_titled(x_, "Brakmor", kWindowLimit);
  if (!found) {
    // A limit of 0 only looks: the message can then tell a game that ended from one that is still
    // running without a window.
    const std::optional<Ending> ending = game_->wait_for_end(std::chrono::milliseconds(0));
    throw std::runtime_error("no window titled Brakmor appeared; the game " +
                             (ending ? ending->describe() : std::string("still runs")) + ", its errors:\n" +
                             game_errors());
  }
  window_ = *found;
}

void GameSession::start_window_manager() {
  Launch launch;
  // No border, so the game's window keeps its size; X's own "fixed" font, the one every server has.
  launch.argv = {"evilwm", "-bw", "0", "-fn", "fixed"};
  launch.environment["DISPLAY"] = xvfb_.display();
  launch.errors = dir_.path() / "wm.err";
  window_manager_ = std::make_unique<ChildProcess>(launch);
  // It announces itself on the root window once it manages the screen.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const Atom check = x_.atom("_NET_SUPPORTING_WM_CHECK");
  while (std::chrono::steady_clock::now() < deadline) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Asks for any type, so `type` stays None just while the property doesn't exist. The value
    // itself isn't needed, but Xlib allocates it and it has to be freed on each pass.
    XGetWindowProperty(x_.get(), x_.root(), check, 0, 1, False, AnyPropertyType, &type, &format, &count, &remaining,
                       &data);
    if (data) XFree(data);
    if (type != None) return;
    // Also the pause between two looks: it waits up to 50 ms, and less if the manager ends.
    if (window_manager_->wait_for_end(std::chrono::milliseconds(50)))
      throw std::runtime_error("the window manager ended: " + read_file(dir_.path() / "wm.err"));
  }
  throw std::runtime_error("the window manager never took the screen");
}

std::string GameSession::settings_file() const {
  return read_file(dir_.path() / "config" / "brakmor" / "settings.ini");
}

std::string GameSession::game_errors() const { return read_file(dir_.path() / "game.err"); }

std::string GameSession::game_output() const { return read_file(dir_.path() / "game.out"); }

// `matches` gets each grab and the sighting, in which it may note how near it came. The loop tests
// its deadline at the end, so even a limit of 0 gives a running game one grab. A game that ends
// stops the wait early, with `shown` left false.
template <typename Matches>
Sighting GameSession::wait_for(Matches matches, std::chrono::milliseconds limit) {
  Sighting sighting;
  Frame last;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    // Checked before the grab: a grab of a closed window is an error, not a mismatch.
    if (game_->wait_for_end(std::chrono::milliseconds(0))) break;
    try {
      last = grab(x_, window_);
    } catch (const std::runtime_error&) {
      // The window can vanish shortly before the process is gone, so the game gets a second to
      // end. If it still runs, the grab failed for another reason and the error goes on to the
      // caller.
      if (game_->wait_for_end(std::chrono::seconds(1))) break;  // it closed between the check and the grab
      throw;
    }
    if (matches(last, sighting)) {
      sighting.shown = true;
      return sighting;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);

  // Empty when the game ended before the first grab. The file name is fixed, so a later failure
  // overwrites the picture.
  if (!last.pixels.empty()) {
    const auto kept = std::filesystem::path(BRAKMOR_BUILD_DIR) / "window_test-last-grab.png";
    save_png(last, kept);
    sighting.note = "the last grab is kept in " + kept.string();
  }
  if (const std::optional<Ending> ending = game_->wait_for_end(std::chrono::milliseconds(0)))
    sighting.note += "; the game " + ending->describe() + ", its errors:\n" + game_errors();
  return sighting;
}

// `fewest` runs over all grabs and all expected frames, not just the last grab. With 100
// tolerated, grabs that differ by 5000 and then 80 pixels end the wait at the second and report
// 80.
Sighting GameSession::wait_to_show(const std::vector<Frame>& expected, std::size_t tolerated,
                                   std::chrono::milliseconds limit, int slack) {
  std::size_t fewest = SIZE_MAX;
  const Frame* nearest = nullptr;
  Sighting sighting = wait_for(
      [&](const Frame& grabbed, Sighting& s) {
        for (const Frame& frame : expected) {
          const std::size_t differing = differing_pixels(grabbed, frame, slack);
          // Tested before `fewest` is lowered, or no frame would ever count as nearer. The pointer
          // leads into `expected`, which outlives the wait.
          if (differing < fewest) nearest = &frame;
          fewest = std::min(fewest, differing);
          s.fewest_differing = fewest;
          if (fewest <= tolerated) return true;
        }
        return false;
      },
      limit);
  // Without a single comparison this stays SIZE_MAX, which tells a game that ended too soon from a
  // near miss.
  sighting.fewest_differing = fewest;
  // Beside the last grab, the frame it came nearest to: the two side by side tell what never showed.
  if (!sighting.shown && nearest) {
    const auto kept = std::filesystem::path(BRAKMOR_BUILD_DIR) / "window_test-nearest-expected.png";
    save_png(*nearest, kept);
    sighting.note += "; the nearest expected frame is kept in " + kept.string();
  }
  return sighting;
}

Sighting GameSession::wait_to_look_like(const std::vector<Frame>& expected, std::chrono::milliseconds limit,
                                        const std::vector<Region>& hidden) {
  std::vector<frames::Image> images;
  // Converted once before the wait, as only the grabbed side changes. The same regions are
  // blackened on both sides, so they can't add to the difference.
  for (const Frame& frame : expected) images.push_back(as_image(without(frame, hidden)));
  // Negative means that no frame of the right size has been compared yet.
  double nearest = -1;
  return wait_for(
      [&](const Frame& grabbed, Sighting& s) {
        const frames::Image image = as_image(without(grabbed, hidden));
        for (const frames::Image& wanted : images) {
          const frames::Difference d = frames::compare(wanted, image);
          if (frames::within_tolerance(d)) return true;
          // Keeps the description of the frame with the smallest worst block so far. Frames of
          // another size are passed over, so `closest` isn't set if none has the window's size.
          if (d.same_size && (nearest < 0 || d.worst_block < nearest)) {
            nearest = d.worst_block;
            s.closest = d.describe();
          }
        }
        return false;
      },
      limit);
}

// The matcher only answers yes or no, so the sighting carries `shown` and `note` but no measure of
// nearness.
Sighting GameSession::wait_until(const std::function<bool(const Frame&)>& matches, std::chrono::milliseconds limit) {
  return wait_for([&](const Frame& grabbed, Sighting&) { return matches(grabbed); }, limit);
}

std::optional<Ending> GameSession::wait_for_end(std::chrono::milliseconds limit) { return game_->wait_for_end(limit); }

}  // namespace brakmor::e2e
