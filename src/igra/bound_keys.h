#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/control_names.h"
#include "platform/frontend.h"
#include "platform/key_bindings.h"

namespace brakmor {

// The keyboard keys that drive the fighters, as the settings' Controls page changes them: each change
// reaches the frontend at once (the next fight reads it), renames the keys the screens show, and is
// handed to whoever keeps the settings file.
class BoundKeys {
 public:
  BoundKeys(Frontend& frontend, ControlNames& names) : frontend_(frontend), names_(names) {}

  const KeyBindings& keys() const { return keys_; }
  // The keys the game starts with (the settings file's): nothing is kept.
  void start_with(const KeyBindings& keys);
  // `keep` hears of every change the player makes.
  void keep_with(std::function<void(const KeyBindings&)> keep) { keep_ = std::move(keep); }

  // Why `scancode` cannot drive `key`: a key of the menus or of the window, or one that already drives
  // another of the fighters' keys. nullopt when it may.
  std::optional<std::string> refusal(Key key, int scancode) const;
  // Binds `key` to `scancode` (a refused one changes nothing); false when refused.
  bool bind(Key key, int scancode);
  void restore_defaults();

 private:
  void changed();

  Frontend& frontend_;
  ControlNames& names_;
  KeyBindings keys_;
  std::function<void(const KeyBindings&)> keep_;
};

}  // namespace brakmor
