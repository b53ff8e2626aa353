/*
 * Turns a tick's drawing calls into a list of commands that can be played onto the window later,
 * more than once. Playing the list does not empty it, so whatever a command points to must stay
 * alive until clear() is called.
 */
#include "igra/frame_record.h"

#include "platform/frontend.h"

namespace brakmor {

void FrameRecord::draw(const Picture& picture, int x, int y) {
  if (muted_) return;
  commands_.push_back({Step::Picture, &picture, nullptr, x, y, 0, 0});
}

void FrameRecord::fill_black(int x, int y, int w, int h) {
  if (muted_) return;
  commands_.push_back({Step::Fill, nullptr, nullptr, x, y, w, h});
}

void FrameRecord::draw_stretched_bar(std::shared_ptr<const Picture>& bar, int width, int height, int x, int y) {
  if (muted_) return;
  // Keeps the address of the caller's pointer, not a copy, so playback uses whichever bar it holds
  // by then.
  commands_.push_back({Step::Bar, nullptr, &bar, x, y, width, height});
}

void FrameRecord::resize(int width, int height) {
  if (muted_) return;
  commands_.push_back({Step::Resize, nullptr, nullptr, 0, 0, width, height});
}

void FrameRecord::toggle_fullscreen() {
  if (muted_) return;
  commands_.push_back({Step::Fullscreen, nullptr, nullptr, 0, 0, 0, 0});
}

void FrameRecord::render(Frontend& frontend) const {
  for (const Command& c : commands_) {
    if (c.step == Step::Resize)
      frontend.resize(c.w, c.h);
    else if (c.step == Step::Fullscreen)
      frontend.toggle_fullscreen();
    else
      paint(c);
  }
}

void FrameRecord::repaint() const {
  // Playing a fullscreen toggle a second time would undo the first.
  for (const Command& c : commands_)
    if (c.step != Step::Resize && c.step != Step::Fullscreen) paint(c);
}

void FrameRecord::paint(const Command& c) const {
  if (c.step == Step::Picture) window_.draw(*c.picture, c.x, c.y);
  if (c.step == Step::Fill) window_.fill_black(c.x, c.y, c.w, c.h);
  // The bar call takes its size before its position, the reverse of fill_black.
  if (c.step == Step::Bar) window_.draw_stretched_bar(*c.bar, c.w, c.h, c.x, c.y);
}

}  // namespace brakmor
