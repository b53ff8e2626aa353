#include "igra/menu_input.h"

namespace brakmor {

// A press is fresh when its key was up at the last tick, or when a new press arrived in this tick's
// drain: a key let go and pressed again within one tick is a second press, not a held key.
bool MenuInput::fresh(Key k) const {
  const auto i = static_cast<std::size_t>(k);
  return now_.key_pressed[i] || (now_.down(k) && !keys_before_[i]);
}

bool MenuInput::pointer_moved() const {
  return now_.pointer_x != pointer_x_before_ || now_.pointer_y != pointer_y_before_;
}

bool MenuInput::pointer_in(int left, int right, int top, int bottom) const {
  return left < now_.pointer_x && now_.pointer_x < right && top < now_.pointer_y && now_.pointer_y < bottom;
}

bool MenuInput::held_on(int left, int right, int top, int bottom) const {
  return now_.left_button() && pointer_in(left, right, top, bottom);
}

bool MenuInput::new_press() const { return now_.button_pressed || !button_held_before_; }

bool MenuInput::clicked_guarded(int left, int right, int top, int bottom) const {
  return new_press() && held_on(left, right, top, bottom);
}

void MenuCursor::enter(int screen) {
  if (highlight_screen == screen) return;
  highlight_screen = screen;
  highlight = 0;
}

bool MenuCursor::step(int& entry, int count, const MenuInput& in) {
  int by = 0;
  if (in.fresh(Key::Down)) by += 1;
  if (in.fresh(Key::Up)) by -= 1;
  if (by == 0) return false;
  entry = (entry + by + count) % count;
  keys_place_arrow = true;
  return true;
}

}  // namespace brakmor
