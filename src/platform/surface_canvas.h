#pragma once
#include "common/canvas.h"
#include "platform/sdl_handles.h"

namespace brakmor {

// Draws onto an SDL surface it does not own: the window's surface, which the window may replace
// after a resize, so the owner hands over the new one with retarget().
class SurfaceCanvas final : public Canvas {
 public:
  explicit SurfaceCanvas(SDL_Surface* target = nullptr) : target_(target) {}
  void retarget(SDL_Surface* target) { target_ = target; }
  SDL_Surface* target() const { return target_; }

  void draw(const Picture& picture, int x, int y) override;
  void fill_black(int x, int y, int w, int h) override;
  int width() const override { return target_ ? target_->w : 0; }
  int height() const override { return target_ ? target_->h : 0; }

 private:
  SDL_Surface* target_;
};

}  // namespace brakmor
