#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace brakmor {

// Online, each player's keys act this many ticks after they were pressed. Past 3 ticks (150 ms) the delay
// itself is felt more than the corrections it saves.
inline constexpr int kLongestInputDelay = 3;
// "auto": each side takes the delay its own measured round trip calls for, when the fight begins.
inline constexpr int kAutoInputDelay = 255;

// The auto rule: this side's keys need half the round trip to reach the other side; every whole tick of
// that travel is a tick of delay, so the other side seldom has to guess them. Below one tick of one-way
// time (a LAN) no delay at all; never more than the longest.
constexpr int auto_input_delay(int round_trip_ms, int tick_ms) {
  if (tick_ms <= 0) return kLongestInputDelay;
  return std::min(kLongestInputDelay, std::max(0, round_trip_ms) / 2 / tick_ms);
}

// "auto", or a whole number of ticks 0 .. kLongestInputDelay; nullopt for anything else.
inline std::optional<int> input_delay_named(std::string_view word) {
  if (word == "auto") return kAutoInputDelay;
  if (word.size() == 1 && word[0] >= '0' && word[0] <= '0' + kLongestInputDelay) return word[0] - '0';
  return std::nullopt;
}

inline std::string input_delay_name(int delay) { return delay == kAutoInputDelay ? "auto" : std::to_string(delay); }

}  // namespace brakmor
