#pragma once
#include "common/state_fields.h"

namespace brakmor {

// The player's volumes, each 0-100 %, and the mute that M toggles.
struct AudioSettings {
  int master = 100;
  int music = 70;
  int effects = 100;
  bool muted = false;
  bool operator==(const AudioSettings&) const = default;
};

template <typename Self, typename Visit>
requires StateOf<Self, AudioSettings>
void for_each_field(Self& s, Visit&& v) {
  // The volumes only shape what is heard; the mute counts, as the trace and the replays see it.
  [[maybe_unused]] auto& [master, music, effects, muted] = s;
  v("muted", muted);
}

}  // namespace brakmor
