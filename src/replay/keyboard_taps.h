#pragma once
#include "common/input.h"
#include "platform/key_bindings.h"
#include "script/script.h"

namespace brakmor::replay {

// A script's +key:NAME in tick `nth` of its line: in the first tick each named keyboard key is pressed
// and let go, driving the game keys `keys` bind to it, and the first of them is the tick's first key
// pressed, as a window's drain reports a quick tap. Names SDL does not know press nothing.
void press_keyboard_taps(const sim::Directive& d, long nth, const KeyBindings& keys, Input& input);

}  // namespace brakmor::replay
