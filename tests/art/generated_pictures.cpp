/*
 * Gives the picture tests one shared set of generated files and the helpers to read them. The
 * first call to generated_dir() picks or draws the folder, and later calls return the same path.
 * The loaders turn a file into an owned SDL surface, which pixel() and luminance() then sample.
 */
#include "art/generated_pictures.h"

#include <SDL_image.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "art/generate.h"

namespace brakmor::art::testing {

namespace {
// The folder named by BRAKMOR_ART_DIR when the generator already drew it there, else one drawn here.
struct GeneratedDir {
  std::filesystem::path dir;
  bool owned = false;
  GeneratedDir() {
    const char* given = std::getenv("BRAKMOR_ART_DIR");
    if (given && std::filesystem::is_directory(given)) {
      dir = given;
      return;
    }
    dir = std::filesystem::temp_directory_path() / ("brakmor-art-test-" + std::to_string(getpid()));
    owned = true;
    // Clears whatever an earlier process with the same id left behind, so only this run's files
    // are found.
    std::filesystem::remove_all(dir);
    write_all_pictures(dir.string());
  }
  ~GeneratedDir() {
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::error_code ignored;
    if (owned) std::filesystem::remove_all(dir, ignored);
  }
};
}  // namespace

// No window is ever opened; keep SDL on its dummy drivers even when run outside ctest.
const bool DummyDrivers = setenv("SDL_VIDEODRIVER", "dummy", 0) == 0 && setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

const std::filesystem::path& generated_dir() {
  static GeneratedDir once;
  return once.dir;
}

SurfacePtr load_raw(const std::filesystem::path& file) { return SurfacePtr(IMG_Load(file.string().c_str())); }

SurfacePtr load_argb(const std::filesystem::path& file) {
  SurfacePtr raw = load_raw(file);
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

uint32_t pixel(const SDL_Surface* s, int x, int y) {
  // Needs a surface of 4 bytes per pixel, as load_argb() returns; pitch is the row length in
  // bytes, and bounds are not checked.
  return *reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4);
}

double luminance(uint32_t p) {
  return (0.2126 * ((p >> 16) & 255) + 0.7152 * ((p >> 8) & 255) + 0.0722 * (p & 255)) / 255.0;
}

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace brakmor::art::testing
