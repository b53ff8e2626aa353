#include "igra/frame_record.h"

#include "platform/frontend.h"

namespace brakmor {

void FrameRecord::draw(const Picture& picture, int x, int y) {
  commands_.push_back({Step::Picture, &picture, nullptr, x, y, 0, 0});
}

void FrameRecord::fill_black(int x, int y, int w, int h) {
  commands_.push_back({Step::Fill, nullptr, nullptr, x, y, w, h});
}

void FrameRecord::draw_stretched_bar(std::shared_ptr<const Picture>& bar, int width, int height, int x, int y) {
  commands_.push_back({Step::Bar, nullptr, &bar, x, y, width, height});
}

void FrameRecord::resize(int width, int height) {
  commands_.push_back({Step::Resize, nullptr, nullptr, 0, 0, width, height});
}

void FrameRecord::toggle_fullscreen() { commands_.push_back({Step::Fullscreen, nullptr, nullptr, 0, 0, 0, 0}); }

void FrameRecord::render(Frontend& frontend) const {
  for (const Command& c : commands_) {
    switch (c.step) {
      case Step::Picture:
        window_.draw(*c.picture, c.x, c.y);
        break;
      case Step::Fill:
        window_.fill_black(c.x, c.y, c.w, c.h);
        break;
      case Step::Bar:
        window_.draw_stretched_bar(*c.bar, c.w, c.h, c.x, c.y);
        break;
      case Step::Resize:
        frontend.resize(c.w, c.h);
        break;
      case Step::Fullscreen:
        frontend.toggle_fullscreen();
        break;
    }
  }
}

}  // namespace brakmor
