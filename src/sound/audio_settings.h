#pragma once

namespace brakmor {

struct AudioSettings {
  int master = 100;
  int music = 70;
  int effects = 100;
  bool muted = false;
};

}  // namespace brakmor
