#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online_game/online_play.h"

namespace brakmor::online {

struct OnlineFromMenuSetup {
  // What every session shares with one started from the command line (the seed, the version, the
  // output, the replays kept, the router); hosting, the address and from_menu are filled in per try.
  OnlinePlaySetup session;
  std::uint16_t port = kDefaultOnlinePort;  // Host listens here (the settings file's port)
  std::vector<std::string> recent;          // the addresses last joined, newest first
  // Hears of the recent addresses whenever a join adds one (to keep them in the settings file).
  std::function<void(const std::vector<std::string>&)> keep_recent;
};

// The game with online sessions started from its Online screen: the offline game ticks as always, and
// when the screen asks to host or to join, the same OnlinePlay the command line starts takes over from
// that screen (which shows the waiting, the addresses and Cancel) until the session is over. A try that
// fails before the other player was reached goes back to the screen's page with one line saying why;
// nothing here blocks the window for longer than a tick (a name is looked up on a thread of its own).
class OnlineFromMenu {
 public:
  enum class Outcome { Going, Closed };

  OnlineFromMenu(Game& game, OnlineFromMenuSetup setup);
  ~OnlineFromMenu();
  OnlineFromMenu(const OnlineFromMenu&) = delete;
  OnlineFromMenu& operator=(const OnlineFromMenu&) = delete;

  // One pass of the main loop: an offline tick (and what the Online screen asked in it), or the
  // session's step. `after_offline_tick` hears of each offline tick as Game::run's does and stops the
  // game by returning false.
  Outcome pass(std::int64_t now_ms, const std::function<bool()>& after_offline_tick = {});
  // Passes until the window closes or after_offline_tick says stop.
  void run(const std::function<bool()>& after_offline_tick = {});

  // A session (or the look-up of a name to join) is under way.
  bool busy() const { return play_ != nullptr || lookup_ != nullptr; }
  const OnlinePlay* session() const { return play_.get(); }
  const std::vector<std::string>& recent() const { return recent_; }

 private:
  struct Lookup;

  void take_request(std::int64_t now_ms);
  Outcome step_lookup(std::int64_t now_ms);
  Outcome step_session(std::int64_t now_ms);
  void start(bool hosting, const OnlineAddress& where, std::int64_t now_ms);
  // The session is over or given up: its router forwarding is taken back on a thread of its own.
  void end_session();
  void show_host_addresses();

  Game& game_;
  OnlineFromMenuSetup setup_;
  std::vector<std::string> recent_;
  std::unique_ptr<OnlinePlay> play_;
  bool hosting_ = false;
  bool remembered_ = false;  // this join's address is among the recent ones
  std::string joined_;       // the address as the player gave it
  std::shared_ptr<Lookup> lookup_;
  bool outside_shown_ = false;  // the router's outside address is among the host's shown
  std::vector<std::thread> retiring_;
};

}  // namespace brakmor::online
