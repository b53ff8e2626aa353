/*
 * Starts the SDL libraries in order and shuts them down in reverse.
 */
#include "platform/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace brakmor {

SdlSession::SdlSession() {
  if (SDL_Init(0) != 0) throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) {
    // A constructor that throws gets no destructor call, so what has already started is stopped
    // here.
    IMG_Quit();
    SDL_Quit();
    throw std::runtime_error(std::string("cannot start the text renderer: ") + TTF_GetError());
  }
}

SdlSession::~SdlSession() {
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

}  // namespace brakmor
