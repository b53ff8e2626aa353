/*
 * Turns training modes into words and back and steps through them, all by position in kDummyModes,
 * so the word table must keep that order.
 */
#include "training/dummy_mode.h"

#include <algorithm>

namespace brakmor {

namespace {

// One word per mode, in the order of kDummyModes.
constexpr std::array<std::string_view, kDummyModes.size()> kDummyModeNames{
    "stand", "walk", "jump", "attack", "jumpattack", "computer", "second", "playback"};

std::size_t index_of(DummyMode mode) {
  return static_cast<std::size_t>(std::find(kDummyModes.begin(), kDummyModes.end(), mode) - kDummyModes.begin());
}

}  // namespace

std::string_view dummy_mode_name(DummyMode mode) { return kDummyModeNames[index_of(mode)]; }

// The word must match exactly, case included; anything else gives nullopt.
std::optional<DummyMode> dummy_mode_named(std::string_view word) {
  for (std::size_t i = 0; i < kDummyModes.size(); ++i)
    if (kDummyModeNames[i] == word) return kDummyModes[i];
  return std::nullopt;
}

// Playback, at index 7, gives (7 + 1) % 8 = 0, which is Stand.
DummyMode next_dummy_mode(DummyMode mode) { return kDummyModes[(index_of(mode) + 1) % kDummyModes.size()]; }

}  // namespace brakmor
