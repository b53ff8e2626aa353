#pragma once
#include <array>
#include <string>

#include "common/input.h"

namespace brakmor {

// The names of the keyboard keys that drive the fighters, as the player bound them, for the screens
// that tell the player which keys to press. The window fills them from its key bindings; everyone
// else sees the keys the game starts with.
struct ControlNames {
  std::array<std::string, kKeyCount> of = {"F",      "H",      "T", "X",  "K",   "Space", "Left", "Right", "Up", "Down",
                                           "Return", "Escape", "M", "F3", "Tab", "1",     "2",    "3",     "4"};
  const std::string& operator[](Key k) const { return of[static_cast<std::size_t>(k)]; }
};

}  // namespace brakmor
