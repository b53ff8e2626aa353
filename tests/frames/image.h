#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

namespace brakmor::frames {

// A picture as the tests see it, independent of the game's own picture code: rows top to bottom,
// each pixel 0xAARRGGBB with straight (not premultiplied) alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0xFF000000u);
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a PNG, JPEG or ICO file at its own size; throws std::runtime_error naming the file.
Image load_image(const std::filesystem::path& path);
// A copy of an SDL surface of any format; `what` names it in an error.
Image image_of(SDL_Surface& surface, const std::string& what);
void save_image(const Image& image, const std::filesystem::path& path);

// Lays `top` over `bottom` with its top-left corner at (x, y), by its own alpha, clipped at the edges.
void blend(Image& bottom, const Image& top, int x, int y);
// Bilinear resampling to exactly width x height (a 0 side gives an empty image).
Image stretch(const Image& source, int width, int height);
// Column c of the result is column (width - 1 - c) of the source.
Image mirror(const Image& source);

}  // namespace brakmor::frames
