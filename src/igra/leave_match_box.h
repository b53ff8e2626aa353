#pragma once
#include "common/canvas.h"
#include "igra/menu_input.h"
#include "platform/picture.h"
#include "platform/text_renderer.h"

namespace brakmor {

// Online there is no pause: Escape in a fight asks "Leave the match?" in a small box over the fight,
// which goes on under it. The box is this machine's own: it is never part of the state both machines
// share, and what it takes (the arrows, Return, Space, Escape, the mouse, a pad working the menus) never
// drives a fighter, so the fight both machines run is the same whether it is open or not.
class LeaveMatchBox {
 public:
  enum class Entry { Yes, No };
  enum class Answer { None, Stay, Leave };
  struct Area {
    int left, top, right, bottom;
  };

  bool is_open() const { return open_; }
  // Opens on No, so that a second Escape or a hasty Return keeps the player in the match.
  void open() {
    open_ = true;
    entry_ = Entry::No;
  }
  void close() { open_ = false; }
  Entry highlighted() const { return entry_; }

  // One drain of this machine's input, read as every menu reads its tick: a fresh key or a new click acts
  // once. Left, Right, Up or Down move between Yes and No, the pointer highlights what it is over, Return
  // or Space chooses, a click chooses what it is on, Escape is No. The box closes on either answer.
  Answer take(const MenuInput& in, int window_width);
  // Whether the last take() changed what the box shows.
  bool changed() const { return changed_; }

  // The box in a window `window_width` wide, and where each entry takes a click.
  static Area box_area(int window_width);
  static Area entry_area(Entry entry, int window_width);

  void draw(Canvas& on, TextRenderer& text, int window_width);

 private:
  bool open_ = false;
  bool changed_ = false;
  Entry entry_ = Entry::No;
  Picture panel_;
};

}  // namespace brakmor
