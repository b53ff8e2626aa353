#pragma once
#include "effort.h"
#include "igra/game.h"
#include "platform/offscreen_frontend.h"
#include "sound/offline_mix.h"
#include "sound/sound_player.h"

namespace brakmor::bench {

struct SoundResult {
  double with_ms;     // median over rounds of the mean fight tick with its sounds played
  double without_ms;  // the same ticks, nothing played
  double mix_ms;      // median over rounds of the mean time to mix one tick's 50 ms of sound
  int effects;        // effects started over the measured ticks
};

// The fight tick with the window's sound player behind it, interleaved round by round with the same
// tick played to nobody; and the mixing itself, as the offline mix does it for the same ticks.
SoundResult measure_sound(Game& game, OffscreenFrontend& frontend, SoundPlayer& player, OfflineMix& mix,
                          const Effort& effort);

}  // namespace brakmor::bench
