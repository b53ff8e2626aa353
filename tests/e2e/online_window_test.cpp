// Online play in real windows: two games on one X server, one hosting and one joining over 127.0.0.1,
// driven by real key presses through the selection to a decided fight that both windows show alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "keyboard.h"
#include "pointer.h"
#include "router/fake_router.h"
#include "support/udp_ports.h"
#include "temp_dir.h"
#include "wait.h"
#include "x_connection.h"
#include "x_window.h"
#include "xvfb.h"
// Last: Xlib defines None, which gtest uses as a name.
#include <X11/Xlib.h>

namespace brakmor::e2e {
namespace {

using namespace std::chrono_literals;

// START at 1200 x 800: 500<x<700, 700<y<750.
constexpr int kStartX = 600, kStartY = 725;
const std::string kRakStruck = "игрок попал", kDecided = "deapth";

// One game in its window, hosting or joining, with folders of its own.
struct Player {
  Player(const TempDir& dir, const std::string& name, const std::string& display, XConnection& x,
         const std::vector<std::string>& arguments) {
    out = dir.path() / (name + ".out");
    err = dir.path() / (name + ".err");
    Launch launch;
    launch.argv = {BRAKMOR_GAME};
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    launch.directory = BRAKMOR_BUILD_DIR;
    launch.environment["DISPLAY"] = display;
    launch.environment["SDL_AUDIODRIVER"] = "dummy";
    launch.environment["SDL_VIDEODRIVER"] = std::nullopt;
    launch.environment["XDG_CONFIG_HOME"] = (dir.path() / name / "config").string();
    launch.environment["XDG_DATA_HOME"] = (dir.path() / name / "data").string();
    launch.output = out;
    launch.errors = err;
    game = std::make_unique<ChildProcess>(launch);
    const std::optional<Window> found = find_window_of(x, game->pid(), "Brakmor", 30s);
    if (!found) throw std::runtime_error(name + ": no window appeared; errors: " + read_file(err));
    window = *found;
  }
  std::string output() const { return read_file(out); }
  std::size_t count(const std::string& line) const {
    std::istringstream in(output());
    std::size_t n = 0;
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
  }
  Waited wait_for(const std::string& line, std::size_t times, std::chrono::milliseconds limit) const {
    return wait_until("\"" + line + "\" written " + std::to_string(times) + " times", limit, [&] {
      return Look{count(line) >= times, "the game's output:\n" + output()};
    });
  }

  std::filesystem::path out, err;
  std::unique_ptr<ChildProcess> game;
  Window window = 0;
};

// A part of a window, and how many of its pixels differ between two grabs.
struct Area {
  int left, top, right, bottom;
  std::size_t pixels() const { return static_cast<std::size_t>(right - left) * (bottom - top); }
};
// START's words, "waiting for the other player" once pressed, centred on x 600.
constexpr Area kStartArea{300, 700, 900, 760};
constexpr Area kWholeWindow{0, 0, 1200, 800};
// The selection's input delay, small at the bottom right, level with the hint's first line.
constexpr Area kDelayArea{900, 750, 1190, 776};

// How many pixels of the area are near white, as the selection's words are drawn.
std::size_t white_pixels_in(const Frame& f, const Area& area) {
  std::size_t white = 0;
  for (int y = area.top; y < area.bottom && y < f.height; ++y)
    for (int x = area.left; x < area.right && x < f.width; ++x) {
      const std::uint32_t px = f.pixels[static_cast<std::size_t>(y) * f.width + x];
      white += ((px >> 16) & 0xFF) > 220 && ((px >> 8) & 0xFF) > 220 && (px & 0xFF) > 220;
    }
  return white;
}

std::size_t differing_pixels_in(const Frame& a, const Frame& b, const Area& area) {
  if (a.width != b.width || a.height != b.height || a.width < area.right || a.height < area.bottom)
    return area.pixels();
  std::size_t count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      count +=
          a.pixels[static_cast<std::size_t>(y) * a.width + x] != b.pixels[static_cast<std::size_t>(y) * b.width + x];
  return count;
}

// The winner's name from (500, 0): its pure white letter pixels in one frame, and those the other lacks.
struct Verdict {
  std::size_t letters = 0, missing = 0;
};

Verdict compare_verdict(const Frame& a, const Frame& b) {
  Verdict v;
  for (int y = 0; y < 80; ++y)
    for (int x = 500; x < 1200; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
      if (a.pixels[i] != 0xFFFFFF) continue;
      ++v.letters;
      v.missing += b.pixels.at(i) != 0xFFFFFF;
    }
  return v;
}

TEST(OnlineWindow, TwoWindowsPlayOneFightOverLoopbackAndShowTheSameWinner) {
  TempDir dir;
  // Wide enough for both windows side by side: a covered window's pixels cannot be grabbed.
  Xvfb xvfb(dir.path() / "xvfb.log", "2600x900");
  XConnection x(xvfb.display());
  const Keyboard keys(xvfb.display());
  const std::string port = std::to_string(test::free_udp_port());
  // Nothing but loopback: the router is not asked.
  Player host(dir, "host", xvfb.display(), x, {"--host", port, "--router", "off"});
  Player guest(dir, "guest", xvfb.display(), x, {"--join", "127.0.0.1:" + port});
  XMoveWindow(x.get(), host.window, 0, 0);
  XMoveWindow(x.get(), guest.window, 1300, 0);
  XSync(x.get(), False);

  // Both start on the selection, Rak against Glaid as offered: a click on START on each side, once its
  // window is seen drawn where it was put; the click is seen taken when START's words change.
  const Pointer pointer(xvfb.display());
  std::map<Player*, Frame> selection;
  for (auto [p, left] : {std::pair{&host, 0}, std::pair{&guest, 1300}}) {
    const Waited drawn = wait_until("a window drawn at x " + std::to_string(left), 30s, [&] {
      const Position at = window_position(x, p->window);
      const Frame f = grab(x, p->window);
      const bool lit = std::any_of(f.pixels.begin(), f.pixels.end(), [](std::uint32_t px) { return px != 0; });
      return Look{at.x == left && lit, "at x " + std::to_string(at.x) + (lit ? ", drawn" : ", black")};
    });
    ASSERT_TRUE(drawn) << drawn.report;
    // The game's own default, auto, on the selection: "input delay auto: N" at the bottom right.
    const Waited delay_shown = wait_until("the input delay at the bottom right", 30s, [&] {
      const std::size_t white = white_pixels_in(grab(x, p->window), kDelayArea);
      return Look{white > 150, std::to_string(white) + " white pixels"};
    });
    if (p == &host)
      save_png(grab(x, p->window), std::filesystem::path(BRAKMOR_BUILD_DIR) / "online_window_test-selection.png");
    ASSERT_TRUE(delay_shown) << delay_shown.report;
    selection[p] = grab(x, p->window);
    pointer.click(p->window, kStartX, kStartY);
    const Waited taken = wait_until("START's words to change", 30s, [&] {
      const std::size_t changed = differing_pixels_in(selection[p], grab(x, p->window), kStartArea);
      return Look{changed > 0, std::to_string(changed) + " pixels changed"};
    });
    if (!taken) {
      const Frame last = grab(x, p->window);
      save_png(last, std::filesystem::path(BRAKMOR_BUILD_DIR) / "online_window_test-start.png");
      FAIL() << (p == &host ? "host: " : "guest: ") << taken.report << "; window " << last.width << "x" << last.height
             << "; errors:\n"
             << read_file(p->err);
    }
  }
  // The fight's arena replaces the selection's picture on both sides.
  for (Player* p : {&host, &guest}) {
    const Waited fighting = wait_until("the fight's arena", 30s, [&] {
      const std::size_t changed = differing_pixels_in(selection[p], grab(x, p->window), kWholeWindow);
      return Look{changed > kWholeWindow.pixels() / 2, std::to_string(changed) + " pixels changed"};
    });
    ASSERT_TRUE(fighting) << fighting.report;
  }

  // What both windows show, kept beside the build when a step fails.
  const auto keep_grabs = [&] {
    save_png(grab(x, host.window), std::filesystem::path(BRAKMOR_BUILD_DIR) / "online_window_test-host.png");
    save_png(grab(x, guest.window), std::filesystem::path(BRAKMOR_BUILD_DIR) / "online_window_test-guest.png");
  };

  // On the host: Rak walks most of the way in, then claws, stepping closer, until his strikes land.
  ASSERT_EQ(focus_on(x, host.window), host.window);
  keys.tap("h", 800ms);
  keys.press({"x"});
  for (int step = 0;; ++step) {
    // Longer than Rak's strike cycle (10 ticks) even when a busy machine runs the game slowly.
    const Waited struck = host.wait_for(kRakStruck, 1, 3s);
    if (struck) break;
    if (step == 40) keep_grabs();
    ASSERT_LT(step, 40) << "Rak never landed a strike; " << struck.report << "\nerrors:\n"
                        << read_file(host.err) << read_file(guest.err);
    // A tap let go at once: one tick, one step, however late it is taken.
    keys.tap("h", 0ms, {"x"});
  }
  const Waited host_decided = host.wait_for(kDecided, 1, 60s);
  ASSERT_TRUE(host_decided) << host_decided.report;
  keys.release({"x"});
  const Waited guest_decided = guest.wait_for(kDecided, 1, 30s);
  ASSERT_TRUE(guest_decided) << guest_decided.report << read_file(guest.err);
  // Both wrote the same confirmed fight, strike for strike.
  EXPECT_EQ(host.output(), guest.output());

  // Both keep the fight as the same replay, byte for byte.
  const auto replay_of = [&](const std::string& name) -> std::string {
    const auto folder = dir.path() / name / "data" / "brakmor" / "replays";
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
          if (entry.path().extension() == ".brakmor-replay") return read_file(entry.path());
      std::this_thread::sleep_for(50ms);
    }
    return {};
  };
  const std::string host_replay = replay_of("host");
  EXPECT_NE(host_replay.find("#! brakmor replay"), std::string::npos) << host_replay;
  EXPECT_EQ(host_replay, replay_of("guest"));

  // Both windows name the same winner: each one's letters are all in the other's.
  Frame host_frame, guest_frame;
  const Waited named = wait_until("both windows to name the same winner", 30s, [&] {
    host_frame = grab(x, host.window);
    guest_frame = grab(x, guest.window);
    if (host_frame.width != guest_frame.width || host_frame.height != guest_frame.height)
      return Look{false, "sizes differ"};
    const Verdict one = compare_verdict(host_frame, guest_frame), two = compare_verdict(guest_frame, host_frame);
    return Look{one.letters >= 500 && one.missing == 0 && two.missing == 0,
                std::to_string(one.letters) + " letters on the host's, " + std::to_string(one.missing) + " and " +
                    std::to_string(two.missing) + " missing on either side"};
  });
  EXPECT_TRUE(named) << named.report;
  ASSERT_EQ(host_frame.width, guest_frame.width);
  ASSERT_EQ(host_frame.height, guest_frame.height);
  const Verdict one = compare_verdict(host_frame, guest_frame), two = compare_verdict(guest_frame, host_frame);
  EXPECT_GE(one.letters, 500u);
  EXPECT_EQ(one.missing, 0u);
  EXPECT_EQ(two.missing, 0u);
  if (HasFailure()) {
    save_png(guest_frame, std::filesystem::path(BRAKMOR_BUILD_DIR) / "online_window_test-guest.png");
    save_png(host_frame, std::filesystem::path(BRAKMOR_BUILD_DIR) / "online_window_test-host.png");
  }

  // Closing both windows ends both games cleanly.
  request_close(x, host.window);
  request_close(x, guest.window);
  const std::optional<Ending> host_end = host.game->wait_for_end(30s), guest_end = guest.game->wait_for_end(30s);
  ASSERT_TRUE(host_end && guest_end) << "a game did not end";
  EXPECT_TRUE(host_end->exited && host_end->code == 0) << host_end->describe() << read_file(host.err);
  EXPECT_TRUE(guest_end->exited && guest_end->code == 0) << guest_end->describe() << read_file(guest.err);
}

// A host stopped with Ctrl+C in its terminal takes back the forwarding it asked its router for.
TEST(OnlineWindow, CtrlCOnAHostTakesItsRoutersForwardingBack) {
  TempDir dir;
  Xvfb xvfb(dir.path() / "xvfb.log");
  XConnection x(xvfb.display());
  test::FakeUpnpRouter router(test::FakeUpnpRouter::Mood::Forwards);
  const std::string port = std::to_string(test::free_udp_port());
  Player host(dir, "host", xvfb.display(), x, {"--host", port, "--router", router.description_url()});
  ASSERT_TRUE(router.heard().wait_for("AddPortMapping UDP " + port)) << read_file(host.err);
  ::kill(host.game->pid(), SIGINT);
  const std::optional<Ending> end = host.game->wait_for_end(30s);
  ASSERT_TRUE(end) << "the host did not end on Ctrl+C";
  EXPECT_TRUE(end->exited && end->code == 0) << end->describe() << read_file(host.err);
  EXPECT_TRUE(router.heard().wait_for("DeletePortMapping UDP " + port, 0ms));
}

}  // namespace
}  // namespace brakmor::e2e
