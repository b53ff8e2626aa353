#pragma once
#include <algorithm>

#include "sound/audio_settings.h"

namespace brakmor {

// The mixer's volume (0-128) for the effects and for the music, from the player's settings. The window's
// mixer and the runner's offline mix both take their volumes from here.
inline int mixer_volume(int master, int part, bool muted) {
  if (muted) return 0;
  return 128 * std::clamp(master, 0, 100) * std::clamp(part, 0, 100) / 10000;
}
inline int effects_volume(const AudioSettings& s) { return mixer_volume(s.master, s.effects, s.muted); }
inline int music_volume(const AudioSettings& s) { return mixer_volume(s.master, s.music, s.muted); }

// How the sound is played: many channels so that a burst of hits never waits, and the fight's music
// fading out over a second and a half once the fight is decided.
inline constexpr int kMixChannels = 32;
inline constexpr int kMusicFadeMilliseconds = 1500;

}  // namespace brakmor
