#pragma once
#include "platform/letterbox.h"
#include "platform/sdl_handles.h"

namespace brakmor {

// Puts the game's picture on a window through SDL's renderer (the graphics card where there is one,
// SDL's software renderer where not): scaled smoothly to fill the window with its aspect kept, black
// bars around, and copied untouched where the window is the picture's own size.
class ScaledPresenter {
 public:
  // Throws when the window can have no renderer at all.
  explicit ScaledPresenter(SDL_Window* window);
  ScaledPresenter(const ScaledPresenter&) = delete;
  ScaledPresenter& operator=(const ScaledPresenter&) = delete;

  void present(const SDL_Surface& picture);
  // Where the picture is shown in a window of this size (window coordinates).
  static Area shown_in(const SDL_Surface& picture, int window_w, int window_h) {
    return letterbox(picture.w, picture.h, window_w, window_h);
  }

 private:
  RendererPtr renderer_;
  TexturePtr texture_;  // the picture's size; made anew when that changes
  int texture_w_ = 0;
  int texture_h_ = 0;
};

}  // namespace brakmor
