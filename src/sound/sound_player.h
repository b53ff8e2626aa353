#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "sound/audio_settings.h"

namespace brakmor {

// Plays what a tick asked to be heard: the effects it started and the music that should be playing,
// at the player's volumes. The window hands in the mixer; the runner and the tests hand in silence
// or a recorder.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void after_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                          const AudioSettings& settings) = 0;
};

class SilentPlayer final : public SoundPlayer {
 public:
  void after_tick(const std::vector<std::string_view>&, std::optional<std::string_view>,
                  const AudioSettings&) override {}
};

// The one silent player for games that are given none.
inline SoundPlayer& silence() {
  static SilentPlayer player;
  return player;
}

}  // namespace brakmor
