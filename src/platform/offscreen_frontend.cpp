/*
 * Replaces the window with a surface in memory, and answers each drain with the input last fed in,
 * plus the pads' keys once pads are attached.
 */
#include "platform/offscreen_frontend.h"

#include <stdexcept>

namespace brakmor {

namespace {

// The same format as a real window's surface: 32 bits without alpha.
SurfacePtr window_like_surface(int width, int height) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!s) throw std::runtime_error(std::string("cannot make the offscreen target: ") + SDL_GetError());
  SDL_FillRect(s.get(), nullptr, 0);
  return s;
}

}  // namespace

Canvas& OffscreenFrontend::open_window(int width, int height) {
  surface_ = window_like_surface(width, height);
  canvas_.retarget(surface_.get());
  return canvas_;
}

Input OffscreenFrontend::drain() {
  // Pad keys go into this copy, so they do not stay in `next_`; the fed input itself repeats until
  // the next feed().
  Input input = next_;
  if (pads_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads_->handle(event, input);
    pads_->fill(input, pad_mode_);
  }
  return input;
}

void OffscreenFrontend::set_caption_and_icon(const std::string& caption, const Picture&) { caption_ = caption; }

void OffscreenFrontend::resize(int width, int height) {
  surface_ = window_like_surface(width, height);
  // The assignment above freed the old surface, so the canvas must be retargeted before anything
  // draws.
  canvas_.retarget(surface_.get());
}

}  // namespace brakmor
