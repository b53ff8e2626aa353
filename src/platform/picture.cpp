#include "platform/picture.h"

#include <SDL_image.h>

#include <cstring>

namespace brakmor {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

SurfacePtr make_surface(int width, int height) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
  if (!s) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  return s;
}

// A PNG with alpha decodes as RGBA bytes; our format is the same with red and blue swapped. Swapping
// them in place and viewing the same pixels in our format saves a copy and SDL's slow general
// converter: start-up is mostly picture loading.
Picture adopted_rgba(SurfacePtr rgba) {
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) {
      const Uint32 v = row[x];
      row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    }
  }
  SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(rgba->pixels, rgba->w, rgba->h, 32, rgba->pitch, kFormat));
  if (!view) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(view.get(), SDL_BLENDMODE_BLEND);
  return Picture(std::move(view), std::move(rgba));
}

}  // namespace

Picture::Picture(SurfacePtr surface) : surface_(std::move(surface)) {}

Picture::Picture(SurfacePtr view, SurfacePtr pixels_owner)
    : pixels_owner_(std::move(pixels_owner)), surface_(std::move(view)) {}

std::uint32_t Picture::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t value;
  std::memcpy(&value, row + x * 4, 4);
  return value;
}

Picture blank_picture(int width, int height) {
  SurfacePtr s = make_surface(width, height);
  SDL_FillRect(s.get(), nullptr, 0);
  return Picture(std::move(s));
}

Picture from_surface(SurfacePtr surface) {
  if (surface->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(surface.get()))
    return adopted_rgba(std::move(surface));
  SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), kFormat, 0));
  if (!converted) throw std::runtime_error(std::string("cannot convert a picture: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_BLEND);
  return Picture(std::move(converted));
}

Picture with_plain_copy_when_opaque(Picture picture) {
  // A picture without a single see-through pixel (a background) is drawn by a plain copy, not a blend.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) >> 24) != 0xFF) return picture;
  if (!picture.empty()) SDL_SetSurfaceBlendMode(picture.surface(), SDL_BLENDMODE_NONE);
  return picture;
}

Picture load_picture(const std::string& path) {
  SurfacePtr raw(IMG_Load(path.c_str()));
  if (!raw) throw PictureError(path + ": " + IMG_GetError());
  if (raw->w <= 0 || raw->h <= 0) throw PictureError(path + ": picture has no pixels");
  return from_surface(std::move(raw));
}

Picture load_picture(const std::string& path, int width, int height) {
  Picture picture = load_picture(path);
  // Our own pictures are drawn at the size the game wants; only a replaced one needs stretching.
  if (picture.width() != width || picture.height() != height) picture = stretched(picture, width, height);
  return with_plain_copy_when_opaque(std::move(picture));
}

Picture stretched(const Picture& source, int width, int height) {
  if (width <= 0 || height <= 0) return Picture(make_surface(0, 0));
  SurfacePtr result = make_surface(width, height);
  if (source.empty()) {
    SDL_FillRect(result.get(), nullptr, 0);
  } else if (source.width() == width && source.height() == height) {
    std::memcpy(result->pixels, source.surface()->pixels, static_cast<size_t>(source.surface()->pitch) * height);
  } else {
    SDL_Rect src{0, 0, source.width(), source.height()};
    SDL_Rect dst{0, 0, width, height};
    if (SDL_SoftStretchLinear(source.surface(), &src, result.get(), &dst) != 0)
      throw std::runtime_error(std::string("cannot stretch a picture: ") + SDL_GetError());
  }
  return Picture(std::move(result));
}

Picture mirrored(const Picture& source) {
  const int w = source.width();
  const int h = source.height();
  SurfacePtr result = make_surface(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.surface()->pixels) +
                                                       y * source.surface()->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(result->pixels) + y * result->pitch);
    for (int x = 0; x < w; ++x) to[x] = from[w - 1 - x];
  }
  return Picture(std::move(result));
}

void save_png(SDL_Surface* surface, const std::string& path) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) throw std::runtime_error(path + ": " + IMG_GetError());
}

}  // namespace brakmor
