#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/sdl_handles.h"

namespace brakmor {

// A picture that cannot be read; the message names the file and the reason.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A loaded image in one 32-bit format with alpha (ARGB8888), blended when drawn; a wholly opaque one
// (a background) is kept without alpha in the window's format and copied when drawn.
// A picture may be 0 pixels wide (an empty health bar): it then draws nothing.
class Picture {
 public:
  Picture() = default;
  explicit Picture(SurfacePtr surface);
  // A picture whose pixels live in another surface, which it keeps alive.
  Picture(SurfacePtr view, SurfacePtr pixels_owner);

  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  bool empty() const { return width() == 0 || height() == 0; }
  SDL_Surface* surface() const { return surface_.get(); }
  // ARGB of one pixel, for checks on what was drawn or loaded.
  std::uint32_t pixel(int x, int y) const;

 private:
  SurfacePtr pixels_owner_;  // declared first so that the view is freed before the pixels it shows
  SurfacePtr surface_;
};

// A new blank (fully transparent) picture.
Picture blank_picture(int width, int height);
// Reads a PNG, JPEG or ICO file at its own size.
Picture load_picture(const std::string& path);
// Reads a file and stretches it to exactly width x height, whatever its own size and proportions.
Picture load_picture(const std::string& path, int width, int height);
// Bilinear stretch to exactly width x height (a 0 width gives an empty picture).
Picture stretched(const Picture& source, int width, int height);
// Column c of the result is column (width - 1 - c) of the source.
Picture mirrored(const Picture& source);
// A picture with no see-through pixel comes back in the window's format, drawn by a plain copy.
Picture with_plain_copy_when_opaque(Picture picture);
// Takes ownership of any SDL surface and brings it to the picture format.
Picture from_surface(SurfacePtr surface);
void save_png(SDL_Surface* surface, const std::string& path);

}  // namespace brakmor
