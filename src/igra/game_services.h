#pragma once
#include <string>

#include "common/output.h"
#include "common/random.h"
#include "platform/frontend.h"
#include "sound/sound_player.h"

namespace brakmor {

// The services the game is given rather than reaching for: the outside world, the dice,
// standard output, where the pictures are and what plays the sounds.
struct GameServices {
  Frontend& frontend;
  Random& random;
  Output& output;
  std::string sprites_dir = "sprites";
  SoundPlayer& sound = silence();
};

}  // namespace brakmor
