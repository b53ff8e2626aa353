/*
 * Composes a stripped-down fight picture on an off-screen surface. The constructor does the slow
 * work once: it reads the files, converts each picture to the format it will be blitted in and
 * scales the health bar, throwing when a picture can't be loaded. After that compose can be called
 * again and again; each call moves the arena one step and paints from back to front over the
 * previous frame.
 */
#include "bare_frame.h"

#include <SDL_image.h>

#include <stdexcept>

namespace brakmor::bench {

namespace {

constexpr Uint32 kWindowFormat = SDL_PIXELFORMAT_RGB888;

void check(const SurfacePtr& s, const std::string& what) {
  // SDL keeps only the latest error message, so check has to follow directly after the call it
  // judges.
  if (!s) throw std::runtime_error(what + ": " + SDL_GetError());
}

SurfacePtr load_as(const std::string& path, Uint32 format, SDL_BlendMode mode) {
  SurfacePtr raw(IMG_Load(path.c_str()));
  check(raw, path);
  SurfacePtr converted(SDL_ConvertSurfaceFormat(raw.get(), format, 0));
  check(converted, path);
  SDL_SetSurfaceBlendMode(converted.get(), mode);
  return converted;
}

SurfacePtr scaled(const SurfacePtr& source, int width, int height) {
  SurfacePtr result(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format));
  check(result, "a health bar");
  // Without this the bar could be blended with the empty result instead of copied; the mode stays
  // changed on the caller's surface.
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
  SDL_BlitScaled(source.get(), nullptr, result.get(), nullptr);
  SDL_SetSurfaceBlendMode(result.get(), SDL_BLENDMODE_NONE);
  return result;
}

void blit(const SurfacePtr& picture, SDL_Surface* target, int x, int y) {
  // SDL takes only the position from this rectangle and the size from the picture, so the zeros
  // are ignored.
  SDL_Rect where{x, y, 0, 0};
  SDL_BlitSurface(picture.get(), nullptr, target, &where);
}

}  // namespace

BareFrame::BareFrame(int width, int height, const std::string& dir)
    : width_(width),
      target_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kWindowFormat)),
      arena_(load_as(dir + "/bg1.jpg", kWindowFormat, SDL_BLENDMODE_NONE)),
      left_sprite_(load_as(dir + "/Rak/1.png", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND)),
      right_sprite_(load_as(dir + "/Glaid/1.png", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND)),
      bar_(scaled(load_as(dir + "/health.png", kWindowFormat, SDL_BLENDMODE_NONE), 200, 50)) {
  check(target_, "the bare target");
  SDL_FillRect(target_.get(), nullptr, 0);
}

void BareFrame::compose() {
  // The arena scrolls back and forth over the same range as the game's camera.
  arena_x_ += step_;
  // From -1200, 120 calls reach 0 and turn the step to -10; 200 calls later the offset is -2000
  // and it turns back.
  if (arena_x_ >= 0 || arena_x_ <= -2000) step_ = -step_;
  blit(arena_, target_.get(), arena_x_, 0);
  blit(left_sprite_, target_.get(), 0, 300);
  blit(right_sprite_, target_.get(), width_ - 400, 300);
  blit(bar_, target_.get(), 100, 50);
  blit(bar_, target_.get(), width_ - 300, 50);
}

}  // namespace brakmor::bench
