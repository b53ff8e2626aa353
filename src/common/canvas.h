#pragma once
#include <memory>

namespace brakmor {

class Picture;

// The drawing target every screen and fighter draws on: the window's surface in the game,
// an offscreen surface in the runner, a recorder in tests.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // Top-left corner at (x, y), blended by the picture's own transparency, clipped at the edges.
  virtual void draw(const Picture& picture, int x, int y) = 0;
  virtual void fill_black(int x, int y, int w, int h) = 0;
  // A health bar: `bar` stretched to width x height and drawn at (x, y); the stretched picture replaces
  // `bar`, so the next frame stretches this one. A zero width draws nothing.
  virtual void draw_stretched_bar(std::shared_ptr<const Picture>& bar, int width, int height, int x, int y);
  virtual int width() const = 0;
  virtual int height() const = 0;
};

}  // namespace brakmor
