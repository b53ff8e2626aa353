#include "frame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace brakmor::e2e {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::size_t differing_pixels(const Frame& a, const Frame& b) {
  if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size());
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
  return count;
}

frames::Image as_image(const Frame& frame) {
  frames::Image image(frame.width, frame.height);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) image.pixels[i] = 0xFF000000u | frame.pixels[i];
  return image;
}

Frame load_png(const std::filesystem::path& path) {
  Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
  // The game's window surface is RGB888; reading the picture in that format makes pixels comparable.
  Surface rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
  if (!rgb) throw std::runtime_error("cannot convert " + path.string() + ": " + SDL_GetError());
  Frame frame{rgb->w, rgb->h, std::vector<std::uint32_t>(static_cast<std::size_t>(rgb->w) * rgb->h)};
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) +
                                                             static_cast<std::size_t>(y) * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) frame.pixels[static_cast<std::size_t>(y) * rgb->w + x] = row[x] & 0xFFFFFFu;
  }
  return frame;
}

void save_png(const Frame& frame, const std::filesystem::path& path) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_RGB888));
  if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                frame.pixels.data() + static_cast<std::size_t>(y) * frame.width, frame.width * sizeof(std::uint32_t));
  if (IMG_SavePNG(s.get(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace brakmor::e2e
