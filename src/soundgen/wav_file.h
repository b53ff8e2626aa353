#pragma once
#include "sound/wav_io.h"
#include "soundgen/synth.h"

namespace brakmor::soundgen {

// The sound as interleaved 16-bit frames (left, right), rounded and held within range.
Frames quantise(const Stereo& sound);

}  // namespace brakmor::soundgen
