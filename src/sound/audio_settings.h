#pragma once

namespace brakmor {

// The player's volumes, each 0-100 %, and the mute that M toggles.
struct AudioSettings {
  int master = 100;
  int music = 70;
  int effects = 100;
  bool muted = false;
  bool operator==(const AudioSettings&) const = default;
};

}  // namespace brakmor
