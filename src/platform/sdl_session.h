#pragma once

namespace brakmor {

// SDL, SDL_image and SDL_ttf started for the life of this object.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace brakmor
