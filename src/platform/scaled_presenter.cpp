/*
 * Uploads the game's surface into a streaming texture each frame, clears the window and copies the
 * texture into the letterboxed area. The texture is kept between frames and replaced only when the
 * picture's size changes.
 */
#include "platform/scaled_presenter.h"

#include <stdexcept>
#include <string>

namespace brakmor {

ScaledPresenter::ScaledPresenter(SDL_Window* window) {
  renderer_.reset(SDL_CreateRenderer(window, -1, 0));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw std::runtime_error(std::string("cannot draw in the game's window: ") + SDL_GetError());
}

void ScaledPresenter::present(const SDL_Surface& picture) {
  // Only the size is compared, so pictures of one size must also share one pixel format: the
  // texture keeps the format it was made with.
  if (!texture_ || texture_w_ != picture.w || texture_h_ != picture.h) {
    texture_.reset(
        SDL_CreateTexture(renderer_.get(), picture.format->format, SDL_TEXTUREACCESS_STREAMING, picture.w, picture.h));
    if (!texture_) throw std::runtime_error(std::string("cannot make the window's picture: ") + SDL_GetError());
    texture_w_ = picture.w;
    texture_h_ = picture.h;
  }
  SDL_UpdateTexture(texture_.get(), nullptr, picture.pixels, picture.pitch);
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &out_w, &out_h);
  const Area shown = letterbox(picture.w, picture.h, out_w, out_h);
  // At the picture's own size nothing is resampled: the window shows the game's pixels as drawn.
  const bool own_size = shown.w == picture.w && shown.h == picture.h;
  SDL_SetTextureScaleMode(texture_.get(), own_size ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
  // After a present the back buffer's contents are undefined, so the whole output is cleared every
  // frame, which also paints the bars.
  SDL_RenderClear(renderer_.get());
  const SDL_Rect where{shown.x, shown.y, shown.w, shown.h};
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &where);
  SDL_RenderPresent(renderer_.get());
}

}  // namespace brakmor
