#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/input.h"
#include "common/state_fields.h"

namespace brakmor {

// What a menu screen reads of one tick: the tick's input beside the previous tick's (the button, the
// keys, the pointer), so that a key or a click acts once per press.
class MenuInput {
 public:
  MenuInput(const Input& now, bool button_held_before, const std::array<bool, kKeyCount>& keys_before,
            int pointer_x_before, int pointer_y_before)
      : now_(now),
        button_held_before_(button_held_before),
        keys_before_(keys_before),
        pointer_x_before_(pointer_x_before),
        pointer_y_before_(pointer_y_before) {}

  const Input& now() const { return now_; }
  // A key acts on a fresh press only: one still held from the previous tick (from another screen,
  // say) does nothing, as the click guard does for the mouse.
  bool fresh(Key k) const;
  // Return or Space, freshly pressed: the keys' "choose".
  bool choose() const { return fresh(Key::Return) || fresh(Key::Space); }
  bool pointer_moved() const;
  bool pointer_in(int left, int right, int top, int bottom) const;
  // The left button is down with the pointer in the box, pressed now or held on.
  bool held_on(int left, int right, int top, int bottom) const;
  // The button went down since the last tick, or was up then.
  bool new_press() const;
  // A guarded control acts once per press: only while the button is down and was up at the last tick,
  // or was let go and pressed again since (a busy machine can drain both within one tick).
  bool clicked_guarded(int left, int right, int top, int bottom) const;

 private:
  const Input& now_;
  bool button_held_before_;
  const std::array<bool, kKeyCount>& keys_before_;
  int pointer_x_before_;
  int pointer_y_before_;
};

// The keys' highlight over a screen's entries; whichever of keys and mouse moved last places the arrow.
struct MenuCursor {
  int highlight = 0;              // index of the entry the keys point at
  int highlight_screen = -1;      // the screen `highlight` belongs to; another screen starts afresh
  bool keys_place_arrow = false;  // the keys, not the mouse, moved last

  // Starts the highlight afresh on a screen not shown at the last tick.
  void enter(int screen);
  // Moves `entry` on Up / Down over `count` entries, round the ends; true when it moved.
  bool step(int& entry, int count, const MenuInput& in);
  // Whether the keys' highlight shows on this screen now.
  bool shown_on(int screen) const { return keys_place_arrow && highlight_screen == screen; }
};

// A screen's entries by name, from its item table (each item's `name`), in the keys' order.
template <typename Item, std::size_t N>
std::vector<std::string> names_of(const Item (&items)[N]) {
  std::vector<std::string> names;
  for (const Item& item : items) names.emplace_back(item.name);
  return names;
}
// The name of the entry the keys point at on `screen`; empty while the mouse places the arrow.
template <typename Item, std::size_t N>
std::string highlighted_name(const MenuCursor& cursor, int screen, const Item (&items)[N]) {
  return cursor.shown_on(screen) ? items[cursor.highlight].name : "";
}

template <typename Self, typename Visit>
requires StateOf<Self, MenuCursor>
void for_each_field(Self& s, Visit&& v) {
  auto& [highlight, highlight_screen, keys_place_arrow] = s;
  v("highlight", highlight);
  v("highlight_screen", highlight_screen);
  v("keys_place_arrow", keys_place_arrow);
}

}  // namespace brakmor
