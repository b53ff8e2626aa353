#pragma once
#include <memory>
#include <vector>

#include "common/canvas.h"

namespace brakmor {

class Frontend;
class Picture;

// What a tick's rules would draw, in order, kept as a list instead of drawn: the drawing pass renders
// it onto the window after the rules, and a re-run tick (a restored snapshot played forward again)
// throws it away, so it draws nothing. Pictures are kept by address: they outlive the tick.
class FrameRecord final : public Canvas {
 public:
  explicit FrameRecord(Canvas& window) : window_(window) {}

  void draw(const Picture& picture, int x, int y) override;
  void fill_black(int x, int y, int w, int h) override;
  // The bar is stretched when the frame is drawn, not when it is recorded.
  void draw_stretched_bar(std::shared_ptr<const Picture>& bar, int width, int height, int x, int y) override;
  // The size the window has now; only placement of black borders reads it.
  int width() const override { return window_.width(); }
  int height() const override { return window_.height(); }

  // The window takes a new size at this point of the frame.
  void resize(int width, int height);
  // The window switches between its own size and the whole display at this point of the frame.
  void toggle_fullscreen();
  void clear() { commands_.clear(); }
  // While muted nothing is recorded (a re-run tick), and the frame already recorded stays.
  void mute(bool on) { muted_ = on; }
  // The recorded pictures again onto the window, without the size or fullscreen switches.
  void repaint() const;
  // The drawing pass: every recorded step onto the window, in the order the rules recorded them.
  void render(Frontend& frontend) const;

 private:
  enum class Step { Picture, Fill, Bar, Resize, Fullscreen };
  struct Command {
    Step step;
    const Picture* picture = nullptr;
    std::shared_ptr<const Picture>* bar = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
  };
  // One picture, fill or bar onto the window.
  void paint(const Command& c) const;

  Canvas& window_;
  std::vector<Command> commands_;
  bool muted_ = false;
};

}  // namespace brakmor
