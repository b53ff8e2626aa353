#pragma once
#include <SDL_scancode.h>

#include <array>
#include <optional>
#include <string>

#include "common/control_names.h"
#include "common/input.h"

namespace brakmor {

// A key the player may move to another key on the keyboard: its entry in the settings file and the
// keyboard key it starts on.
struct BindableKey {
  Key key;
  const char* section;
  const char* name;
  SDL_Scancode standard;
};

// Both players' keys, in the order the settings file lists them.
inline constexpr BindableKey kBindableKeys[] = {
    {Key::F, "player1", "left", SDL_SCANCODE_F},       {Key::H, "player1", "right", SDL_SCANCODE_H},
    {Key::T, "player1", "jump", SDL_SCANCODE_T},       {Key::X, "player1", "attack", SDL_SCANCODE_X},
    {Key::Left, "player2", "left", SDL_SCANCODE_LEFT}, {Key::Right, "player2", "right", SDL_SCANCODE_RIGHT},
    {Key::Up, "player2", "jump", SDL_SCANCODE_UP},     {Key::K, "player2", "attack", SDL_SCANCODE_K},
};

// Which keyboard key drives each of the game's keys. Keys nobody rebinds (Space, the menus' Down, Return and Escape, M,
// F3, Tab) keep their own.
class KeyBindings {
 public:
  KeyBindings();
  SDL_Scancode scancode(Key k) const { return scancodes_[static_cast<std::size_t>(k)]; }
  void bind(Key k, SDL_Scancode s) { scancodes_[static_cast<std::size_t>(k)] = s; }
  // Marks in `keys` every game key that the keyboard key `held` drives.
  void press(SDL_Scancode held, std::array<bool, kKeyCount>& keys) const;

 private:
  std::array<SDL_Scancode, kKeyCount> scancodes_;
};

// Keyboard keys by the names SDL gives them ("F", "Left", "Space", "Keypad 4"), any case; nullopt for a
// name SDL does not know.
std::optional<SDL_Scancode> scancode_named(const std::string& name);
std::string name_of(SDL_Scancode s);
// The names of the keys as bound, for the screens that show the controls.
ControlNames control_names(const KeyBindings& keys);

}  // namespace brakmor
