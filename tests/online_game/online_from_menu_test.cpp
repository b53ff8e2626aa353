// Online play started from the main menu's Online screen, two games in one process over 127.0.0.1: Host
// and Join by the mouse and the keyboard to the online selection and a decided fight; joins that fail
// come back to the Join page with one line and never hold the window; Cancel while hosting frees the port.
#include "online_game/online_from_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

#include "common/output.h"
#include "igra/game.h"
#include "install_layout.h"
#include "online_game/local_addresses.h"
#include "support/game_fixture.h"
#include "support/recording_frontend.h"
#include "support/udp_ports.h"

namespace brakmor::online {
namespace {

using namespace std::chrono_literals;

// Where the entries stand at 1200 x 800: the main menu's Online, the Online screen's Host, Join and Back
// (Cancel on the hosting page).
constexpr int kOnlineX = 600, kOnlineY = 450;
constexpr int kHostX = 200, kHostY = 300;
constexpr int kJoinX = 200, kJoinY = 450;
constexpr int kCancelX = 200, kCancelY = 600;
// The Join page's line saying why a try failed.
constexpr TextStyle kProblemStyle{24, 255, 190, 90};

// One game in its (recording) window with the Online screen's sessions, driven input by input.
struct Side {
  test::RecordingFrontend frontend;
  SeededRandom random{3};
  DiscardedOutput output;
  std::unique_ptr<Game> game;
  std::unique_ptr<OnlineFromMenu> menu;
  std::vector<std::vector<std::string>> kept;  // the recent addresses each time they were to be kept
  OnlineFromMenu::Outcome outcome = OnlineFromMenu::Outcome::Going;
  std::chrono::steady_clock::duration longest_pass{};
  Input held;  // what stays down from pass to pass

  Side(const Galleries& galleries, std::uint16_t port, std::vector<std::string> recent = {}) {
    game = std::make_unique<Game>(galleries, GameServices{frontend, random, output});
    OnlineFromMenuSetup setup;
    setup.session.seed = 99;
    setup.session.version = kVersion;
    setup.session.tick_ms = 10;
    setup.session.router.ask = false;  // nothing but loopback
    setup.port = port;
    setup.recent = std::move(recent);
    setup.keep_recent = [this](const std::vector<std::string>& list) { kept.push_back(list); };
    menu = std::make_unique<OnlineFromMenu>(*game, setup);
  }
  // One pass of the main loop with this input, after which it is let go (the pointer stays).
  void pass(const Input& in) {
    frontend.next = in;
    frontend.canvas.draws.clear();
    const auto start = std::chrono::steady_clock::now();
    if (outcome == OnlineFromMenu::Outcome::Going) outcome = menu->pass(clock_ms());
    longest_pass = std::max(longest_pass, std::chrono::steady_clock::now() - start);
  }
  void pass() { pass(held); }
  Input pointer_at(int x, int y) const {
    Input in = held;
    in.pointer_x = x;
    in.pointer_y = y;
    return in;
  }
  void click(int x, int y) {
    Input down = pointer_at(x, y);
    down.button_held = down.button_pressed = true;
    pass(down);
    held = pointer_at(x, y);
    pass();
  }
  void press(Key k) {
    Input in = held;
    in.keys[static_cast<std::size_t>(k)] = true;
    pass(in);
    pass();
  }
  void type(const std::string& text) {
    Input in = held;
    in.typed = text;
    pass(in);
  }
  const OnlineMenuState* online() const { return game->state().online ? &*game->state().online : nullptr; }
  bool drew(const std::string& words, TextStyle style) {
    const Picture* wanted = &game->text().render(words, style);
    return std::ranges::any_of(frontend.canvas.draws, [&](const auto& d) { return d.picture == wanted; });
  }
};

class OnlineFromMenuTest : public test::SpritesSuite {
 protected:
  // Passes every side until `done` holds; false after the time is up.
  static bool until(std::initializer_list<Side*> sides, const std::function<bool()>& done, int limit_ms = 20000) {
    const std::int64_t end = clock_ms() + limit_ms;
    while (clock_ms() < end) {
      for (Side* s : sides) s->pass();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  // From the main menu by the mouse: Online, then Host.
  static void host_from_menu(Side& host) {
    host.click(kOnlineX, kOnlineY);
    ASSERT_EQ(host.game->state().current, kOnline);
    host.click(kHostX, kHostY);
  }
  // From the main menu by the keys: Right to Training, Down to Online, Return, Down to Join, Return, the
  // address, Return.
  static void join_from_menu(Side& guest, const std::string& address, bool connect = true) {
    guest.press(Key::Right);  // shows the arrow on "Begin the fight"
    guest.press(Key::Right);
    ASSERT_EQ(guest.game->highlighted_entry(), "Training");
    guest.press(Key::Down);
    ASSERT_EQ(guest.game->highlighted_entry(), "Online");
    guest.press(Key::Return);
    ASSERT_EQ(guest.game->state().current, kOnline);
    guest.press(Key::Down);
    ASSERT_EQ(guest.game->highlighted_entry(), "Join");
    guest.press(Key::Return);
    ASSERT_TRUE(guest.online() && guest.online()->page == OnlinePage::Join);
    guest.type(address);
    if (connect) guest.press(Key::Return);
  }
};

TEST_F(OnlineFromMenuTest, HostAndJoinFromTheMenuReachTheOnlineSelectionAndFightItOut) {
  Side host(*galleries_, 0);
  ASSERT_NO_FATAL_FAILURE(host_from_menu(host));
  ASSERT_TRUE(host.menu->busy()) << "Host did not start hosting: " << (host.online() ? host.online()->problem : "");
  EXPECT_EQ(host.online()->page, OnlinePage::Hosting);
  const std::uint16_t port = host.menu->session()->match().port();
  host.pass();
  EXPECT_TRUE(host.drew("Tell a friend to join one of these:", TextStyle{30, 255, 255, 255}));
  EXPECT_TRUE(host.drew("Cancel", kWhite50));

  Side guest(*galleries_, 0, {"198.51.100.7", "127.0.0.1:" + std::to_string(port)});
  const std::string address = "127.0.0.1:" + std::to_string(port);
  ASSERT_NO_FATAL_FAILURE(join_from_menu(guest, address));
  ASSERT_TRUE(until({&host, &guest},
                    [&] {
                      return host.game->state().current == kCharacterSelection &&
                             guest.game->state().current == kCharacterSelection;
                    }))
      << "host on " << host.game->state().current << ", guest on " << guest.game->state().current;
  // The address joined is the newest of the recent ones, once only, and kept.
  const std::vector<std::string> recent = {address, "198.51.100.7"};
  EXPECT_EQ(guest.menu->recent(), recent);
  ASSERT_EQ(guest.kept.size(), 1u);
  EXPECT_EQ(guest.kept[0], recent);
  EXPECT_TRUE(host.kept.empty()) << "a host keeps no address";

  // The same online selection as from the command line: each presses START (Down to it, Return).
  for (Side* s : {&host, &guest}) {
    s->press(Key::Down);
    s->press(Key::Return);
  }
  ASSERT_TRUE(until({&host, &guest}, [&] {
    return host.game->state().current == kFightScreen && guest.game->state().current == kFightScreen;
  }));
  // Rak walks to Glaid's reach and claws until the fight is decided, alike on both sides.
  host.held.keys[static_cast<std::size_t>(Key::H)] = true;
  ASSERT_TRUE(until(
      {&host, &guest}, [&] { return host.game->mycharacter()->x >= 625; }, 60000));
  host.held = Input{};
  host.held.keys[static_cast<std::size_t>(Key::X)] = true;
  const auto decided = [](Side& s) {
    return s.game->mycharacter()->health <= 0 || s.game->hischaracter()->health <= 0;
  };
  ASSERT_TRUE(until(
      {&host, &guest}, [&] { return decided(host) && decided(guest); }, 200000));
  EXPECT_EQ(host.game->hischaracter()->health, guest.game->hischaracter()->health);
  EXPECT_LE(host.game->hischaracter()->health, 0);
  // Nothing of the menu's waiting held either window for long.
  EXPECT_LT(host.longest_pass, 1s);
  EXPECT_LT(guest.longest_pass, 1s);
}

// The hosting page lists this machine's addresses with the port hosted on, for a friend to type.
TEST_F(OnlineFromMenuTest, TheHostingPageListsThisMachinesAddressesWithThePort) {
  const std::vector<std::string> addresses = local_addresses();
  EXPECT_TRUE(std::ranges::none_of(addresses, [](const std::string& a) { return a.starts_with("127."); }));
  Side host(*galleries_, 0);
  ASSERT_NO_FATAL_FAILURE(host_from_menu(host));
  ASSERT_TRUE(host.menu->busy());
  const std::string port = std::to_string(host.menu->session()->match().port());
  host.pass();
  constexpr TextStyle kLineStyle{30, 255, 255, 255};
  for (const std::string& a : addresses) EXPECT_TRUE(host.drew(a + ":" + port, kLineStyle)) << a;
  if (addresses.empty()) {
    EXPECT_TRUE(host.drew("(this machine has no network address)", kLineStyle));
  }
  // What the session says while it waits stands above the page.
  EXPECT_EQ(host.game->session_lines().status(), "waiting for a player to join on port " + port);
}

struct FailedJoin {
  const char* name;
  std::string typed;
  std::string field;    // what the field holds after
  std::string problem;  // the one line
};

// A join that cannot be made says why in one line on the Join page, keeps the address, and the window
// goes on: no pass of the loop takes long, however long the join waited.
TEST_F(OnlineFromMenuTest, AJoinThatFailsSaysWhyOnTheJoinPageAndNeverHoldsTheWindow) {
  const std::string nobody = "127.0.0.1:" + std::to_string(test::free_udp_port());
  const FailedJoin cases[] = {
      {"empty", "", "", "type the host's address first"},
      {"bad address", "-host", "-host", "bad address -host: give HOST or HOST:PORT"},
      {"bad port", "host:99999", "host:99999", "bad port 99999: a number from 1 to 65535"},
      {"nobody listening", nobody, nobody, "cannot connect to " + nobody},
  };
  for (const FailedJoin& c : cases) {
    SCOPED_TRACE(c.name);
    Side guest(*galleries_, 0);
    ASSERT_NO_FATAL_FAILURE(join_from_menu(guest, c.typed));
    ASSERT_TRUE(
        until({&guest}, [&] { return !guest.menu->busy() && guest.online() && !guest.online()->problem.empty(); }))
        << "still busy: " << guest.menu->busy();
    ASSERT_EQ(guest.game->state().current, kOnline);
    EXPECT_EQ(guest.online()->page, OnlinePage::Join);
    EXPECT_FALSE(guest.online()->connecting);
    EXPECT_EQ(guest.online()->address, c.field);
    EXPECT_EQ(guest.online()->problem, c.problem);
    guest.pass();
    EXPECT_TRUE(guest.drew(c.problem, kProblemStyle)) << "the line is not on the page";
    EXPECT_TRUE(guest.game->session_lines().news().empty()) << guest.game->session_lines().news();
    EXPECT_LT(guest.longest_pass, 1s);
    EXPECT_TRUE(guest.kept.empty()) << "an address never joined is not kept";
  }
  // What an address cannot hold is refused as it is typed, with its line; Backspace takes back the rest.
  Side guest(*galleries_, 0);
  ASSERT_NO_FATAL_FAILURE(join_from_menu(guest, "a;b", false));
  EXPECT_EQ(guest.online()->address, "ab");
  EXPECT_EQ(guest.online()->problem, "an address is letters, digits, '.', '-', '_' and ':'");
  Input erase = guest.held;
  erase.erased = 2;
  guest.pass(erase);
  EXPECT_EQ(guest.online()->address, "");
  EXPECT_EQ(guest.online()->problem, "");
  EXPECT_FALSE(guest.menu->busy());
}

// Cancel (by Escape or by its entry) stops hosting at once: the port is free again, and hosting again
// from the menu takes the same port.
TEST_F(OnlineFromMenuTest, CancelWhileHostingFreesThePortForTheNextHost) {
  for (const bool by_escape : {true, false}) {
    SCOPED_TRACE(by_escape ? "Escape" : "Cancel");
    const std::uint16_t port = test::free_udp_port();
    ASSERT_NE(port, 0);
    Side host(*galleries_, port);
    ASSERT_NO_FATAL_FAILURE(host_from_menu(host));
    ASSERT_TRUE(host.menu->busy());
    EXPECT_EQ(host.menu->session()->match().port(), port) << "the settings' port";
    EXPECT_FALSE(test::udp_port_free(port)) << "hosting holds the port";
    if (by_escape)
      host.press(Key::Escape);
    else
      host.click(kCancelX, kCancelY);
    EXPECT_FALSE(host.menu->busy());
    ASSERT_EQ(host.game->state().current, kOnline);
    EXPECT_EQ(host.online()->page, OnlinePage::Choice);
    EXPECT_TRUE(test::udp_port_free(port)) << "Cancel left the port taken";
    EXPECT_LT(host.longest_pass, 1s);

    host.click(kHostX, kHostY);
    ASSERT_TRUE(host.menu->busy()) << host.online()->problem;
    EXPECT_EQ(host.menu->session()->match().port(), port);
    EXPECT_TRUE(host.online()->problem.empty()) << host.online()->problem;
  }
}

// Hosting on a port another program holds says so on the Online screen and hosts nothing.
TEST_F(OnlineFromMenuTest, HostingOnATakenPortSaysSoAndStaysOnTheScreen) {
  Side first(*galleries_, 0);
  ASSERT_NO_FATAL_FAILURE(host_from_menu(first));
  ASSERT_TRUE(first.menu->busy());
  const std::uint16_t port = first.menu->session()->match().port();
  Side second(*galleries_, port);
  ASSERT_NO_FATAL_FAILURE(host_from_menu(second));
  EXPECT_FALSE(second.menu->busy());
  ASSERT_EQ(second.game->state().current, kOnline);
  EXPECT_EQ(second.online()->page, OnlinePage::Choice);
  EXPECT_EQ(second.online()->problem, "cannot listen on UDP port " + std::to_string(port));
}

}  // namespace
}  // namespace brakmor::online
