#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace brakmor::art::testing {

// A folder holding one full run of the generator, drawn once per test program and removed at exit.
const std::filesystem::path& generated_dir();

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads a picture with SDL_image and converts it to ARGB8888; null when it cannot be read.
SurfacePtr load_argb(const std::filesystem::path& file);
// The raw SDL_image surface, format untouched.
SurfacePtr load_raw(const std::filesystem::path& file);

uint32_t pixel(const SDL_Surface* s, int x, int y);
inline unsigned alpha(uint32_t p) { return p >> 24; }
double luminance(uint32_t p);  // 0..1

std::string file_bytes(const std::filesystem::path& file);

}  // namespace brakmor::art::testing
