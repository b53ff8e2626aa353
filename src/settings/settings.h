#pragma once
#include <string>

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
};

}  // namespace brakmor
