#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/input.h"
#include "common/output.h"
#include "igra/command_line.h"
#include "igra/menu_input.h"
#include "online/online_match.h"
#include "online_game/game_link.h"
#include "router/port_mapping.h"

namespace brakmor {
class Game;
class SoundPlayer;
}  // namespace brakmor

namespace brakmor::online {

// The clock online play runs on, in milliseconds.
std::int64_t clock_ms();

// Standard output as an online game writes it: in a fight the lines of a tick are written once the tick
// is confirmed (what both machines agree happened), never those of a guess that a correction replaced.
class HeldOutput final : public Output {
 public:
  explicit HeldOutput(Output& to) : to_(to) {}
  void line(const std::string& text) override {
    if (!held) to_.line(text);
  }
  Output& to() { return to_; }
  bool held = false;

 private:
  Output& to_;
};

// One online fight as both machines confirmed it: what it was set up as and every tick's shared input.
struct PlayedFight {
  std::uint32_t seed = 0;
  int width = 0, height = 0;
  std::array<std::uint8_t, 2> kinds{};
  std::vector<Input> inputs;
  MatchOptions match;  // the host's rounds and clock
};

struct OnlinePlaySetup {
  bool hosting = false;
  OnlineAddress address;
  std::uint32_t seed = 0;  // the host's dice for the session's fights
  std::string version;     // this build's version, compared in the handshake
  int tick_ms = 50;
  // A host's input delay for both sides: 0 .. 3 ticks, or kAutoInputDelay (each side its own from its
  // round trip). The game gives its settings' (auto unless the player chose); 2 is the fixed one of old.
  int input_delay = 2;
  LinkConditions link;  // a simulated bad link on what this side sends (tests); none by default
  std::uint32_t link_seed = 1;
  router::RouterSetup router;    // whether a host asks its router to forward the port
  HeldOutput* output = nullptr;  // the game's standard output, when it is to be written as confirmed
  // Hears of every fight once it is over (decided and played out, or cut short by the session's end).
  std::function<void(const PlayedFight&)> fight_over;
  // Started from the Online screen: while connecting the game stays on that screen, which shows its own
  // waiting page and takes Escape as its Cancel; the selection follows once the other player is there.
  bool from_menu = false;
};

// An online session in the window, from the selection to the end of the session: the selection with
// the other player's picks, the fights over rollback, the rematches, and the news the player reads
// ("waiting for the other player", "connection lost", ...). The game is built on the window: in a fight the session
// runs its ticks with the seats' inputs. A host whose guest left or was lost waits on the selection for
// the next guest, on the same port, until its player leaves.
class OnlinePlay {
 public:
  enum class Outcome { Going, BackToMenu, Closed };

  // Opens the socket; throws TransportError when it cannot.
  OnlinePlay(Game& game, const OnlinePlaySetup& setup, std::int64_t now_ms);
  ~OnlinePlay();

  // Everything due by now: in the menus one tick of the game (at the window's pace), in a fight the
  // session's ticks. Never blocks for more than a tick.
  Outcome step(std::int64_t now_ms);
  // Steps with the real clock until the session is over.
  Outcome run();

  bool in_fight() const { return fighting_; }
  const OnlineMatch& match() const { return match_; }
  // The other player was reached at least once in this session.
  bool met() const { return met_; }
  // This player gives up before the session is over (the Online screen's Cancel): the other side, if any,
  // is told, and the game is left offline where it stands. Call step() no more.
  void cancel();
  // The router's forwarding, handed over to be taken back elsewhere (asking may still take seconds).
  std::unique_ptr<router::PortMapping> release_port_mapping() { return std::move(port_mapping_); }
  const router::PortMapping* port_mapping() const { return port_mapping_.get(); }

 private:
  struct Fight;

  Outcome menu_step(std::int64_t now_ms);
  Outcome fight_step(std::int64_t now_ms);
  void begin_fight(std::int64_t now_ms);
  void back_to_selection();
  Outcome leave_for_menu(const std::string& notice);
  // The host's guest left or was lost: say so, and wait on the selection for the next guest.
  Outcome host_again(std::string notice, std::int64_t now_ms);
  MenuInput own_menu_input() const;
  void count_second(std::int64_t now_ms);
  // Hands the fight's confirmed ticks to fight_over, once.
  void fight_is_over();

  Game& game_;
  OnlinePlaySetup setup_;
  // The last fight's link outlives the match's use of it: kept until the next fight begins.
  std::unique_ptr<Fight> fight_;
  OnlineMatch match_;
  bool fighting_ = false;
  bool wants_rematch_ = false;
  bool sized_ = false;
  std::optional<std::pair<int, bool>> told_pick_;
  Input own_;         // this player's keys as the window drained them last
  Input own_before_;  // ... and the drain before
  Input pending_;     // presses not yet taken by a tick
  bool asked_rematch_ = false;
  // The host's port forwarded by the router while this session lives, and whether its line was shown.
  std::unique_ptr<router::PortMapping> port_mapping_;
  bool router_told_ = false;
  bool met_ = false;
  // When the link's figures were last counted, and the fight's re-run ticks then.
  std::optional<std::int64_t> last_second_ms_;
  std::uint64_t reruns_counted_ = 0;
};

}  // namespace brakmor::online
