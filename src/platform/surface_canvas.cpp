/*
 * Blits pictures and fills black areas on the current target, and does nothing while there is
 * none.
 */
#include "platform/surface_canvas.h"

#include "platform/picture.h"

namespace brakmor {

void SurfaceCanvas::draw(const Picture& picture, int x, int y) {
  if (picture.empty() || !target_) return;
  // SDL ignores this rectangle's size and writes the clipped area back.
  SDL_Rect where{x, y, 0, 0};
  SDL_BlitSurface(picture.surface(), nullptr, target_, &where);
}

void SurfaceCanvas::fill_black(int x, int y, int w, int h) {
  if (!target_ || w <= 0 || h <= 0) return;
  SDL_Rect area{x, y, w, h};
  SDL_FillRect(target_, &area, SDL_MapRGB(target_->format, 0, 0, 0));
}

}  // namespace brakmor
