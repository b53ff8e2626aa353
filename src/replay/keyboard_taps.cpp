/*
 * On tick 0 of a directive, looks up each tapped name and adds it to that tick's input; later
 * ticks add nothing.
 */
#include "replay/keyboard_taps.h"

namespace brakmor::replay {

void press_keyboard_taps(const sim::Directive& d, long nth, const KeyBindings& keys, Input& input) {
  if (nth != 0) return;
  for (const std::string& name : d.tapped_keyboard_keys) {
    const auto tapped = scancode_named(name);
    if (!tapped) continue;
    keys.press(*tapped, input.key_pressed);
    if (input.scancode_pressed == 0) input.scancode_pressed = *tapped;
  }
}

}  // namespace brakmor::replay
