#pragma once
#include <X11/Xlib.h>

#include <string>

namespace brakmor::e2e {

// Real pointer input through xdotool (the XTEST extension), as a person's mouse would give it.
class Pointer {
 public:
  explicit Pointer(std::string display) : display_(std::move(display)) {}
  // Moves to (x, y) in the window's own coordinates.
  void move_to(Window w, int x, int y) const;
  // Moves there and presses the left button long enough for the game's 50 ms tick to see it held.
  void click(Window w, int x, int y) const;

 private:
  std::string display_;
};

}  // namespace brakmor::e2e
