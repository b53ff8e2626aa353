/*
 * Logs picture draws and black fills in two separate lists, so order is kept within each list but
 * not between a draw and a fill.
 */
#pragma once
#include <vector>

#include "common/canvas.h"
#include "platform/picture.h"

namespace brakmor::test {

// A drawing target that remembers what was drawn where, in order.
class RecordingCanvas final : public Canvas {
 public:
  struct Draw {
    // The address identifies the picture, with no copy kept; fills store null here.
    const Picture* picture;
    int x, y, w, h;
  };

  RecordingCanvas(int width = 1200, int height = 800) : width_(width), height_(height) {}
  void draw(const Picture& picture, int x, int y) override {
    draws.push_back({&picture, x, y, picture.width(), picture.height()});
  }
  void fill_black(int x, int y, int w, int h) override {
    // A fill with no area, such as 0 by 5, leaves no entry.
    if (w > 0 && h > 0) fills.push_back({nullptr, x, y, w, h});
  }
  int width() const override { return width_; }
  int height() const override { return height_; }

  std::vector<Draw> draws;
  std::vector<Draw> fills;

 private:
  int width_, height_;
};

}  // namespace brakmor::test
