/*
 * Ties each SDL or SDL_ttf handle to a unique_ptr whose deleter calls the matching release
 * function, and which skips the call for a null pointer.
 */
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace brakmor {

// Every SDL object is owned by one of these; nothing is freed by hand.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  // SDL_DestroyRenderer also frees its renderer's textures, so a texture must be released before
  // the renderer.
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct FontDeleter {
  // Fonts must be closed before TTF_Quit runs.
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

}  // namespace brakmor
