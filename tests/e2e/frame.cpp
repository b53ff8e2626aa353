/*
 * Compares, scales, masks, loads and saves pictures held as gapless rows of 32-bit pixels. Loading
 * and scaling both clear the top byte, so their results can be compared number by number. SDL
 * surfaces live only inside one function, either borrowing a frame's pixels or copying them row by
 * row, and Surface frees them on every way out, exceptions included.
 */
#include "frame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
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

// With different sizes the larger pixel count is returned. Otherwise a pixel counts once, however
// many channels are off: 0x102030 against 0x402030 is 48 apart in red, so it counts at slack 47
// but not at 48.
std::size_t differing_pixels(const Frame& a, const Frame& b, int slack) {
  if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size());
  auto apart = [slack](std::uint32_t p, std::uint32_t q) {
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
      if (d > slack || -d > slack) return true;
    }
    return false;
  };
  std::size_t count = 0;
  // Equal pixels skip the channel loop, which keeps the usual, nearly matching comparison quick.
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    count += a.pixels[i] != b.pixels[i] && apart(a.pixels[i], b.pixels[i]);
  return count;
}

frames::Image as_image(const Frame& frame) {
  frames::Image image(frame.width, frame.height);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) image.pixels[i] = 0xFF000000u | frame.pixels[i];
  return image;
}

Frame scaled(const Frame& frame, int out_w, int out_h) {
  // The largest picture with the frame's aspect that fits, centred.
  int w = out_w, h = static_cast<int>(std::lround(static_cast<double>(out_w) * frame.height / frame.width));
  // Full width is tried first, and full height when that is too tall. For 1200x800 into 1920x1080
  // the height would be 1280, so it becomes 1080 and the width 1620, leaving bars of 150 on each
  // side.
  if (h > out_h) {
    h = out_h;
    w = static_cast<int>(std::lround(static_cast<double>(out_h) * frame.width / frame.height));
  }
  const SDL_Rect where{(out_w - w) / 2, (out_h - h) / 2, w, h};
  // This surface borrows the frame's pixels. The const_cast holds because the stretch only reads
  // its source, and freeing the surface leaves the vector's memory alone.
  Surface from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.pixels.data()), frame.width,
                                                  frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGB888));
  // Zeroed at the start, because the stretch writes only inside `where`: what it leaves untouched
  // is the black bars.
  Frame out{out_w, out_h, std::vector<std::uint32_t>(static_cast<std::size_t>(out_w) * out_h, 0)};
  Surface to(
      SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), out_w, out_h, 32, out_w * 4, SDL_PIXELFORMAT_RGB888));
  if (!from || !to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), &where) != 0)
    throw std::runtime_error(std::string("cannot scale a frame: ") + SDL_GetError());
  // RGB888 has an unused top byte; cleared, it can't make equal colours compare as different.
  for (std::uint32_t& p : out.pixels) p &= 0xFFFFFFu;
  return out;
}

Frame load_png(const std::filesystem::path& path) {
  Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
  // The game's window surface is RGB888; reading the picture in that format makes pixels comparable.
  Surface rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
  if (!rgb) throw std::runtime_error("cannot convert " + path.string() + ": " + SDL_GetError());
  Frame frame{rgb->w, rgb->h, std::vector<std::uint32_t>(static_cast<std::size_t>(rgb->w) * rgb->h)};
  // SDL may pad its rows, so each one is found by pitch, in bytes, and packed into the frame
  // without gaps.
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

// Works on its own copy of the frame. Regions are clipped to it: in a frame 1200 wide, left -5 and
// right 1300 blacken columns 0 to 1199, and a region wholly outside changes nothing.
Frame without(Frame frame, const std::vector<Region>& hidden) {
  for (const Region& r : hidden)
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, frame.height); ++y)
      for (int x = std::max(r.left, 0); x < std::min(r.right, frame.width); ++x)
        frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = 0;
  return frame;
}

}  // namespace brakmor::e2e
