#pragma once
#include <string>

#include "common/output.h"
#include "common/random.h"
#include "igra/replay_shelf.h"
#include "platform/frontend.h"
#include "sound/sound_player.h"

namespace brakmor {

// The services the game is given rather than reaching for: the outside world, the dice,
// standard output, where the pictures are, what plays the sounds and where the kept replays are.
struct GameServices {
  Frontend& frontend;
  Random& random;
  Output& output;
  std::string sprites_dir = "sprites";
  SoundPlayer& sound = silence();
  // The kept replays the Replays screen lists and plays.
  ReplayShelf& replays = no_replays();
};

}  // namespace brakmor
