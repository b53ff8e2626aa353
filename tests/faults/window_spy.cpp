// Preloaded into the game: notes every window it opens in the file named by BRAKMOR_WINDOW_SPY, then lets
// SDL open it. With BRAKMOR_WINDOW_SPY_EXIT set, the game ends right there with status 3.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  if (const char* log = std::getenv("BRAKMOR_WINDOW_SPY")) {
    if (std::FILE* f = std::fopen(log, "a")) {
      std::fprintf(f, "%dx%d\n", w, h);
      std::fclose(f);
    }
  }
  if (std::getenv("BRAKMOR_WINDOW_SPY_EXIT")) std::_Exit(3);
  using Create = SDL_Window* (*)(const char*, int, int, int, int, Uint32);
  const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "SDL_CreateWindow"));
  return real(title, x, y, w, h, flags);
}
