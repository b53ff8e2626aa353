/*
 * Fills a blank picture whole with one colour; SDL_FillRect stores the alpha as given rather than
 * blending, so it takes effect only when the sheet is drawn.
 */
#include "platform/veil.h"

namespace brakmor {

Picture veil_picture(int width, int height, std::uint8_t opacity) {
  Picture sheet = blank_picture(width, height);
  SDL_Surface* s = sheet.surface();
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, opacity));
  return sheet;
}

Picture colour_picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Picture sheet = blank_picture(width, height);
  SDL_Surface* s = sheet.surface();
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  return sheet;
}

}  // namespace brakmor
