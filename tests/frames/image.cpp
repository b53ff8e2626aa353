/*
 * Brings pictures from files and SDL surfaces into one in-memory form, then composes, resamples,
 * flips and saves them there. Loading ends in image_of, whose conversion to ARGB8888 lets the
 * later pixel work pick channels by fixed shifts. Stretching and mirroring return new pictures,
 * while blend changes its bottom picture in place.
 */
#include "frames/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace brakmor::frames {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

}  // namespace

Image::Image(int w, int h, std::uint32_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

Image load_image(const std::filesystem::path& path) {
  Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
  return image_of(*loaded, path.string());
}

Image image_of(SDL_Surface& surface, const std::string& what) {
  // The conversion makes a new surface, freed on return or throw; the caller still owns the one
  // passed in.
  Surface argb(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) throw std::runtime_error("cannot convert " + what + ": " + SDL_GetError());
  Image image(argb->w, argb->h);
  // Rows are copied one by one because a surface's pitch may include padding, while Image rows lie
  // back to back.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&image.at(0, y),
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  return image;
}

void save_image(const Image& image, const std::filesystem::path& path) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                static_cast<std::size_t>(image.width) * 4);
  if (IMG_SavePNG(s.get(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path.string());
}

void blend(Image& bottom, const Image& top, int x, int y) {
  // Clipping to the overlap keeps both reads and writes in range: a 25 wide top at x = -10 covers
  // columns 0 to 14, read from its column 10 on. With no overlap the loops do not run.
  const int left = std::max(0, x), right = std::min(bottom.width, x + top.width);
  const int upper = std::max(0, y), lower = std::min(bottom.height, y + top.height);
  for (int row = upper; row < lower; ++row) {
    for (int col = left; col < right; ++col) {
      const std::uint32_t s = top.at(col - x, row - y);
      const std::uint32_t a = s >> 24;
      std::uint32_t& d = bottom.at(col, row);
      if (a == 0xFF) {
        d = s;
      } else if (a != 0) {
        // The result is forced opaque, whatever alpha the bottom had. Adding 127 rounds to
        // nearest: white at alpha 128 over black gives (32640 + 127) / 255 = 128.
        std::uint32_t mixed = 0xFF000000u;
        for (int shift : {16, 8, 0})
          mixed |= ((channel(s, shift) * a + channel(d, shift) * (255 - a) + 127) / 255) << shift;
        d = mixed;
      }
    }
  }
}

Image stretch(const Image& source, int width, int height) {
  // Leaving early avoids a division by zero below and a clamp whose upper bound would be -1.
  if (width <= 0 || height <= 0 || source.width == 0 || source.height == 0) return Image(0, 0);
  Image result(width, height);
  const double sx = static_cast<double>(source.width) / width;
  const double sy = static_cast<double>(source.height) / height;
  for (int y = 0; y < height; ++y) {
    // Pixel centres are matched, not corners: going from 2 rows to 4, the rows sample -0.25, 0.25,
    // 0.75 and 1.25, and the clamp pulls the outer two to 0 and 1.
    const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, source.height - 1.0);
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, source.height - 1);
    const double wy = fy - y0;
    for (int x = 0; x < width; ++x) {
      const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, source.width - 1.0);
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, source.width - 1);
      const double wx = fx - x0;
      std::uint32_t out = 0;
      // The weights sum to 1, so each rounded channel stays within 0 to 255 and cannot spill into
      // its neighbour's bits.
      for (int shift : {24, 16, 8, 0}) {
        const double top = channel(source.at(x0, y0), shift) * (1 - wx) + channel(source.at(x1, y0), shift) * wx;
        const double low = channel(source.at(x0, y1), shift) * (1 - wx) + channel(source.at(x1, y1), shift) * wx;
        out |= static_cast<std::uint32_t>(std::lround(top * (1 - wy) + low * wy)) << shift;
      }
      result.at(x, y) = out;
    }
  }
  return result;
}

Image mirror(const Image& source) {
  Image result(source.width, source.height);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) result.at(x, y) = source.at(source.width - 1 - x, y);
  return result;
}

}  // namespace brakmor::frames
