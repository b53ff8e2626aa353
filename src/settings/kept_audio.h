#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "settings/settings_store.h"
#include "sound/sound_player.h"

namespace brakmor {

// Plays through the mixer and keeps the player's volumes and mute in the settings file: whenever the
// game hands over volumes other than the ones last kept, the file is written again.
class KeptAudio final : public SoundPlayer {
 public:
  KeptAudio(SoundPlayer& mixer, SettingsStore& store) : mixer_(mixer), store_(store), kept_(store.settings().audio) {}
  void after_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                  const AudioSettings& settings) override;

 private:
  SoundPlayer& mixer_;
  SettingsStore& store_;
  AudioSettings kept_;
};

}  // namespace brakmor
