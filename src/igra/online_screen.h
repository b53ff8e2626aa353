#pragma once
#include <optional>
#include <string>
#include <vector>

#include "igra/game_state.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The Online screen, reached from the main menu: Host, Join and Back. Host waits for a guest with the
// addresses to tell a friend and a Cancel; Join takes an address typed on the keyboard, on its keypad
// (for a pad or the mouse) or one of the last joined, and connects on Return. The screen only asks
// (GameState::online->asked): the online session that runs outside the rules hosts, joins and cancels, and tells the
// screen what came of it.
class OnlineScreen {
 public:
  OnlineScreen(GameState& game, const ScreenKit& kit) : game_(game), kit_(kit) {}

  // One tick: the page drawn and the tick's input taken; the screen it chose, if any.
  std::optional<int> online(const Picture& bg);
  // The entry the keys point at, by name; empty while the mouse places the arrow.
  std::string highlighted_entry() const;

  // What the session tells the screen. The addresses of this machine a friend can join, and the
  // router's, once known (each "ADDRESS:PORT").
  void set_host_addresses(std::vector<std::string> addresses) { host_addresses_ = std::move(addresses); }
  // The addresses last joined, newest first: the Join page offers them.
  void set_recent(std::vector<std::string> recent) { recent_ = std::move(recent); }
  // A try failed: back to `page`, saying why, with the address that was tried in the Join field.
  void failed(OnlinePage page, const std::string& problem, const std::string& address = {});
  // A join waits for its host: the Join page says so, and its Back reads Cancel.
  void connecting();

 private:
  struct Entry {
    std::string name;
    int left, right, top, bottom;
  };
  std::vector<Entry> entries() const;
  void draw(const Picture& bg) const;
  void draw_page() const;
  std::optional<int> update(const MenuInput& in);
  void choose(int entry);
  void type(const Input& now);
  // Takes back `erased` characters, then adds what the field takes of `typed`.
  void edit(const std::string& typed, int erased);
  // The keypad: its place among the Join page's entries, a key pressed, and its drawing.
  int keypad_entry() const;
  void press_key(int key);
  void draw_keypad() const;
  void ask_to_join(const std::string& address);
  void to_page(OnlinePage page);

  OnlineMenuState& state() { return *game_.online; }
  const OnlineMenuState& state() const { return *game_.online; }

  GameState& game_;
  const ScreenKit& kit_;
  std::vector<std::string> host_addresses_;
  std::vector<std::string> recent_;
};

}  // namespace brakmor
