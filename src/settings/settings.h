#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/input_delay.h"
#include "common/online_address.h"
#include "fight/match.h"
#include "platform/key_bindings.h"
#include "sound/audio_settings.h"

namespace brakmor {

// What the player sets once and finds again at the next start. The window's size is not among them:
// every start opens at the game's own 1200 x 800.
struct Settings {
  bool fullscreen = false;
  AudioSettings audio;
  KeyBindings keys;
  std::string pad_mapping_file;  // empty: no mapping file of the player's own
  MatchOptions match;            // the rounds, clock and computer last chosen on the selection
  // Online play from the menu: the port Host listens on, and the addresses last joined, newest first.
  std::uint16_t online_port = kDefaultOnlinePort;
  std::vector<std::string> recent_addresses;
  // Ticks 0 .. 3, or kAutoInputDelay: each side's own from its round trip. A host's choice rules both sides.
  int input_delay = kAutoInputDelay;
};

}  // namespace brakmor
