#pragma once
#include <string>
#include <string_view>

namespace brakmor {

// Every effect the game can start, by the name the trace shows; each is the file sounds/NAME.wav.
inline constexpr std::string_view kEffectNames[] = {
    "attack_rumble",  // Rumble's jab: heavy and short
    "attack_rak",     // Rak's claw: sharp
    "attack_glaid",   // Glaid's ground shot: a gunshot
    "shot_glaid",     // one report per bullet Glaid fires in the air
    "hit",            // a strike that lands
    "hit_final",      // the strike that decides the fight
    "jump",          "land",
    "knockout",  // the fight is decided
    "winner",    // the winner's phrase, a little after the knockout
    "menu_hover",    "menu_click", "menu_start",
};

// The two music loops, by the name the trace shows; each is the file sounds/music_NAME.wav.
inline constexpr std::string_view kMusicNames[] = {"menu", "fight"};

inline std::string effect_file(const std::string& dir, std::string_view name) {
  return dir + "/" + std::string(name) + ".wav";
}
inline std::string music_file(const std::string& dir, std::string_view name) {
  return dir + "/music_" + std::string(name) + ".wav";
}

// The one format of every sound file and of the mix: 48 kHz, 16-bit, stereo.
inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;

}  // namespace brakmor
