#include "platform/error_box.h"

#include <SDL.h>

namespace brakmor {

namespace {

bool named(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

bool error_box_possible() {
  if (const char* driver = SDL_getenv("SDL_VIDEODRIVER")) {
    const std::string asked(driver);
    if (asked.find("dummy") != std::string::npos || asked.find("offscreen") != std::string::npos) return false;
  }
  return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

void show_error_box(const std::string& title, const std::string& message) {
  if (!error_box_possible()) return;
  // A box that cannot be opened (the display went away) costs nothing more: the line is on standard error.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace brakmor
