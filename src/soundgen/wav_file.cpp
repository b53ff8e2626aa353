/*
 * Turns a stereo sound into interleaved 16-bit samples, counting by the left channel, so the right
 * one must be at least as long.
 */
#include "soundgen/wav_file.h"

#include <algorithm>
#include <cmath>

namespace brakmor::soundgen {

Frames quantise(const Stereo& sound) {
  Frames frames(sound.left.size() * 2);
  auto level = [](float s) { return static_cast<std::int16_t>(std::clamp(std::lround(s * 32767.0), -32767L, 32767L)); };
  for (std::size_t i = 0; i < sound.left.size(); ++i) {
    frames[2 * i] = level(sound.left[i]);
    frames[2 * i + 1] = level(sound.right[i]);
  }
  return frames;
}

}  // namespace brakmor::soundgen
