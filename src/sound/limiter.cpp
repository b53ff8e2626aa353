#include "sound/limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sound/sound_names.h"

namespace brakmor {

namespace {
// Per frame, the envelope falls by this factor: about 0.2 s from a peak back to unity gain after an
// overshoot of a few dB, slow enough that the gain's movement is not heard as a flutter.
const float kRelease = std::exp(-1.0f / (0.2f * kSampleRate));
}  // namespace

void Limiter::apply(const std::int32_t* sum, std::int16_t* out, std::size_t samples) {
  for (std::size_t i = 0; i + 1 < samples; i += kChannels) {
    // Both channels take one gain, so a loud left side does not pull the picture to the right.
    const std::int32_t loudest = std::max(std::abs(sum[i]), std::abs(sum[i + 1]));
    envelope_ = std::max(static_cast<float>(loudest), envelope_ * kRelease);
    if (envelope_ <= kCeiling) {
      out[i] = static_cast<std::int16_t>(sum[i]);
      out[i + 1] = static_cast<std::int16_t>(sum[i + 1]);
      continue;
    }
    const float gain = kCeiling / envelope_;
    for (std::size_t c = i; c < i + kChannels; ++c) {
      const long scaled = std::lround(sum[c] * gain);
      out[c] = static_cast<std::int16_t>(std::clamp<long>(scaled, -kCeiling, kCeiling));
    }
  }
}

}  // namespace brakmor
