#include "pointer.h"

#include <chrono>
#include <thread>

#include "xdotool.h"

namespace brakmor::e2e {

void Pointer::move_to(Window w, int x, int y) const {
  xdotool(display_, {"mousemove", "--sync", "--window", std::to_string(w), std::to_string(x), std::to_string(y)});
}

void Pointer::click(Window w, int x, int y) const {
  move_to(w, x, y);
  xdotool(display_, {"mousedown", "1"});
  // Held across a few ticks, as a person's click is, so the game sees the button held and not only pressed.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  xdotool(display_, {"mouseup", "1"});
}

}  // namespace brakmor::e2e
