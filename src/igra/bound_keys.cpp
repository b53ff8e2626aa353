#include "igra/bound_keys.h"

#include <algorithm>

namespace brakmor {

namespace {

// Keys the menus and the window read whatever the bindings say: a fighter bound to one would pause,
// mute or leave as it moved.
constexpr SDL_Scancode kReservedKeys[] = {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER,
                                          SDL_SCANCODE_TAB,    SDL_SCANCODE_M,      SDL_SCANCODE_F3,
                                          SDL_SCANCODE_F11,    SDL_SCANCODE_SPACE,  SDL_SCANCODE_DOWN};

const char* side_of(const BindableKey& b) {
  return std::string_view(b.section) == "player1" ? "player one's" : "the second player's";
}

}  // namespace

void BoundKeys::start_with(const KeyBindings& keys) {
  keys_ = keys;
  names_ = control_names(keys_);
  frontend_.rebind(keys_);
}

std::optional<std::string> BoundKeys::refusal(Key key, int scancode) const {
  const auto s = static_cast<SDL_Scancode>(scancode);
  if (s <= SDL_SCANCODE_UNKNOWN || s >= SDL_NUM_SCANCODES) return "that key cannot be bound";
  // The settings file and the replays name keys by SDL's names: a key without one cannot be kept.
  if (name_of(s).empty()) return "that key cannot be bound";
  const std::string name = name_of(s);
  if (std::ranges::find(kReservedKeys, s) != std::end(kReservedKeys))
    return name + " is a menu key and cannot be bound";
  for (const BindableKey& b : kBindableKeys)
    if (b.key != key && keys_.scancode(b.key) == s) return name + " is already " + side_of(b) + " " + b.name;
  return std::nullopt;
}

bool BoundKeys::bind(Key key, int scancode) {
  if (refusal(key, scancode)) return false;
  const auto s = static_cast<SDL_Scancode>(scancode);
  if (keys_.scancode(key) == s) return true;
  keys_.bind(key, s);
  changed();
  return true;
}

void BoundKeys::restore_defaults() {
  const KeyBindings standard;
  bool differs = false;
  for (const BindableKey& b : kBindableKeys) differs = differs || keys_.scancode(b.key) != standard.scancode(b.key);
  if (!differs) return;
  for (const BindableKey& b : kBindableKeys) keys_.bind(b.key, b.standard);
  changed();
}

void BoundKeys::changed() {
  names_ = control_names(keys_);
  frontend_.rebind(keys_);
  if (keep_) keep_(keys_);
}

}  // namespace brakmor
