/*
 * Hands each tick to the mixer first, then rewrites the settings only if the volumes or mute
 * differ from kept_.
 */
#include "settings/kept_audio.h"

namespace brakmor {

void KeptAudio::after_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                           const AudioSettings& settings) {
  mixer_.after_tick(started, music, settings);
  if (settings == kept_) return;
  kept_ = settings;
  store_.change([&](Settings& s) { s.audio = settings; });
}

}  // namespace brakmor
