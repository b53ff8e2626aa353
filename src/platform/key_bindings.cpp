/*
 * Holds one keyboard key per game key in an array indexed by the game key, and finds the game keys
 * for a held key by searching it. Construction lays down the fixed keys, then the standard ones
 * from the table of rebindable keys; a later bind() replaces a single entry.
 */
#include "platform/key_bindings.h"

#include <SDL_keyboard.h>

namespace brakmor {

KeyBindings::KeyBindings() {
  scancodes_.fill(SDL_SCANCODE_UNKNOWN);
  // The keys nobody rebinds keep their own.
  scancodes_[static_cast<std::size_t>(Key::Space)] = SDL_SCANCODE_SPACE;
  scancodes_[static_cast<std::size_t>(Key::M)] = SDL_SCANCODE_M;
  scancodes_[static_cast<std::size_t>(Key::Down)] = SDL_SCANCODE_DOWN;
  scancodes_[static_cast<std::size_t>(Key::Return)] = SDL_SCANCODE_RETURN;
  scancodes_[static_cast<std::size_t>(Key::Escape)] = SDL_SCANCODE_ESCAPE;
  scancodes_[static_cast<std::size_t>(Key::Connection)] = SDL_SCANCODE_F3;
  scancodes_[static_cast<std::size_t>(Key::Options)] = SDL_SCANCODE_TAB;
  // Training's own keys, read on the training screen only.
  scancodes_[static_cast<std::size_t>(Key::Dummy)] = SDL_SCANCODE_1;
  scancodes_[static_cast<std::size_t>(Key::Record)] = SDL_SCANCODE_2;
  scancodes_[static_cast<std::size_t>(Key::Reset)] = SDL_SCANCODE_3;
  scancodes_[static_cast<std::size_t>(Key::Rewind)] = SDL_SCANCODE_4;
  for (const BindableKey& b : kBindableKeys) bind(b.key, b.standard);
}

void KeyBindings::press(SDL_Scancode held, std::array<bool, kKeyCount>& keys) const {
  // A game key without a binding holds UNKNOWN too, so an unidentified key would otherwise press
  // it.
  if (held == SDL_SCANCODE_UNKNOWN) return;
  // The search runs to the end because two game keys may share a keyboard key. Entries are set and
  // never cleared, so calls for several held keys add up.
  for (std::size_t k = 0; k < kKeyCount; ++k)
    if (scancodes_[k] == held) keys[k] = true;
}

std::optional<SDL_Scancode> scancode_named(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
  if (s == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return s;
}

std::string name_of(SDL_Scancode s) { return SDL_GetScancodeName(s); }

ControlNames control_names(const KeyBindings& keys) {
  ControlNames names;
  for (const BindableKey& b : kBindableKeys) names.of[static_cast<std::size_t>(b.key)] = name_of(keys.scancode(b.key));
  return names;
}

}  // namespace brakmor
