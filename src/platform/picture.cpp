#include "platform/picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "common/terminal_text.h"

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
  return surface_->format->Amask ? value : value | 0xFF000000u;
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

namespace {

// A picture without a single see-through pixel (a background) is kept in the window's own format,
// alpha-less 32-bit RGB, so that drawing it is a plain copy: no blend and no per-pixel conversion.
Picture in_window_format(SDL_Surface* opaque_source) {
  SurfacePtr opaque(SDL_ConvertSurfaceFormat(opaque_source, SDL_PIXELFORMAT_RGB888, 0));
  if (!opaque) throw std::runtime_error(std::string("cannot convert a picture: ") + SDL_GetError());
  SDL_SetSurfaceBlendMode(opaque.get(), SDL_BLENDMODE_NONE);
  return Picture(std::move(opaque));
}

bool every_pixel_opaque(const Picture& picture) {
  const SDL_Surface* s = picture.surface();
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

}  // namespace

Picture with_plain_copy_when_opaque(Picture picture) {
  if (picture.empty() || !every_pixel_opaque(picture)) return picture;
  return in_window_format(picture.surface());
}

namespace {

// The largest picture side we decode: far beyond any picture the game draws, and small enough that a
// header claiming more is refused before a single pixel is allocated.
constexpr std::uint32_t kLargestSide = 8192;

// A path that is not an ordinary readable file gets its own reason. The type is looked at before the file
// is opened: opening a named pipe would wait for a writer.
void check_is_plain_file(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found)
    throw PictureError(quoted_file_name(path) + ": cannot open the file");
  if (status.type() == std::filesystem::file_type::directory)
    throw PictureError(quoted_file_name(path) + ": is a folder, not a picture file");
  if (status.type() != std::filesystem::file_type::regular)
    throw PictureError(quoted_file_name(path) + ": is not a regular file (a pipe, device or socket)");
}

// The whole file, read at once: the checks below look at its header and its end, and SDL_image decodes
// it from memory.
std::vector<unsigned char> read_whole_file(const std::string& path) {
  check_is_plain_file(path);
  errno = 0;
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file)
    throw PictureError(quoted_file_name(path) + ": cannot read the file: " + std::strerror(errno ? errno : EIO));
  const std::streamoff size = file.tellg();
  if (size < 0) throw PictureError(quoted_file_name(path) + ": cannot read the file");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
    throw PictureError(quoted_file_name(path) + ": cannot read the file");
  return bytes;
}

bool starts_with(const std::vector<unsigned char>& bytes, std::initializer_list<unsigned char> head) {
  return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

std::uint32_t big_endian_at(const std::vector<unsigned char>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

std::uint32_t little_endian_at(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

bool is_png(const std::vector<unsigned char>& bytes) {
  return starts_with(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
}
bool is_jpeg(const std::vector<unsigned char>& bytes) { return starts_with(bytes, {0xFF, 0xD8}); }

// A PNG is a chain of chunks (length, type, data, checksum) that ends with IEND. Walking the lengths costs
// nothing next to decoding, and a file cut anywhere fails it; libpng would read a picture that stops after
// its pixel data without a word, and one that stops inside it with an extra line of its own on stderr.
bool png_whole(const std::vector<unsigned char>& bytes) {
  constexpr std::size_t kSignature = 8;
  constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around a chunk's data
  for (std::size_t at = kSignature; bytes.size() - at >= kChunkFrame;) {
    const std::size_t length = big_endian_at(bytes, at);
    if (bytes.size() - at - kChunkFrame < length) return false;
    if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND")) return true;
    at += kChunkFrame + length;
  }
  return false;
}

// What a JPEG's segments say: whether its end-of-image marker comes, and the size its frame header
// declares. Bytes after the end marker (cameras and editors leave some) belong to no picture and are
// let be; a file cut before it is not whole.
struct JpegWalk {
  bool whole = false;
  std::uint32_t width = 0, height = 0;
};

JpegWalk walk_jpeg(const std::vector<unsigned char>& bytes) {
  JpegWalk walk;
  std::size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (bytes[at] != 0xFF) {
      ++at;  // entropy-coded data after a scan header
      continue;
    }
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // stuffed byte, restarts
      at += 2;
      continue;
    }
    if (marker == 0xD9) {
      walk.whole = true;
      return walk;
    }
    if (at + 3 >= bytes.size()) return walk;
    const std::size_t length = std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
    const bool frame_header = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame_header && length >= 7 && at + 8 < bytes.size()) {
      walk.height = std::uint32_t{bytes[at + 5]} << 8 | bytes[at + 6];
      walk.width = std::uint32_t{bytes[at + 7]} << 8 | bytes[at + 8];
    }
    at += 2 + length;
  }
  return walk;
}

// The size a picture's header declares, read without decoding; 0 x 0 where the format is not one we
// know the header of (the decoder then judges the file).
std::pair<std::uint32_t, std::uint32_t> declared_size(const std::vector<unsigned char>& bytes) {
  if (is_png(bytes) && bytes.size() >= 24) return {big_endian_at(bytes, 16), big_endian_at(bytes, 20)};
  if (is_jpeg(bytes)) {
    const JpegWalk walk = walk_jpeg(bytes);
    return {walk.width, walk.height};
  }
  if (starts_with(bytes, {'B', 'M'}) && bytes.size() >= 26) {
    const auto height = static_cast<std::int32_t>(little_endian_at(bytes, 22, 4));
    return {little_endian_at(bytes, 18, 4), height < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(height))
                                                       : static_cast<std::uint32_t>(height)};
  }
  if ((starts_with(bytes, {'G', 'I', 'F', '8'})) && bytes.size() >= 10)
    return {little_endian_at(bytes, 6, 2), little_endian_at(bytes, 8, 2)};
  return {0, 0};
}

// Why the bytes cannot be a whole picture, in a way SDL_image would not notice; empty if none is seen.
std::string broken_whole(const std::vector<unsigned char>& bytes) {
  if (bytes.empty()) return "the file is empty";
  if (is_png(bytes) && !png_whole(bytes)) return "the PNG data stops before its end";
  // A cut JPEG decodes as a grey-filled picture with only a warning.
  if (is_jpeg(bytes) && !walk_jpeg(bytes).whole) return "the JPEG data stops before its end";
  const auto [width, height] = declared_size(bytes);
  if (width > kLargestSide || height > kLargestSide)
    return "picture is " + std::to_string(width) + " × " + std::to_string(height) + ", larger than " +
           std::to_string(kLargestSide) + " × " + std::to_string(kLargestSide);
  return {};
}

SurfacePtr decoded(const std::string& path) {
  const std::vector<unsigned char> bytes = read_whole_file(path);
  if (const std::string broken = broken_whole(bytes); !broken.empty())
    throw PictureError(quoted_file_name(path) + ": " + broken);
  SurfacePtr raw(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!raw) throw PictureError(quoted_file_name(path) + ": " + quoted_for_terminal(IMG_GetError(), kQuotedReasonShown));
  if (raw->w <= 0 || raw->h <= 0) throw PictureError(quoted_file_name(path) + ": picture has no pixels");
  return raw;
}

}  // namespace

Picture load_picture(const std::string& path) { return from_surface(decoded(path)); }

Picture load_picture(const std::string& path, int width, int height) {
  SurfacePtr raw = decoded(path);
  // A picture with no alpha at all (our JPEG backgrounds) goes straight to the window's format.
  if (raw->format->Amask == 0 && !SDL_HasColorKey(raw.get()) && raw->format->BitsPerPixel > 8 && raw->w == width &&
      raw->h == height)
    return in_window_format(raw.get());
  Picture picture = from_surface(std::move(raw));
  // Our own pictures are drawn at the size the game wants; only a replaced one needs stretching.
  if (picture.width() != width || picture.height() != height) picture = stretched(picture, width, height);
  return with_plain_copy_when_opaque(std::move(picture));
}

namespace {

// The stretch copies pixels byte for byte, so the copy keeps its source's format: an opaque picture kept
// in the window's format has no alpha byte, and read as one the copy would be wholly transparent.
SurfacePtr same_kind_as(const Picture& source, int width, int height) {
  const SDL_Surface* from = source.surface();
  if (!from || from->format->format == kFormat) return make_surface(width, height);
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, from->format->format));
  if (!s) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(const_cast<SDL_Surface*>(from), &mode);
  SDL_SetSurfaceBlendMode(s.get(), mode);
  return s;
}

}  // namespace

Picture stretched(const Picture& source, int width, int height) {
  if (width <= 0 || height <= 0) return Picture(make_surface(0, 0));
  SurfacePtr result = same_kind_as(source, width, height);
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
