#pragma once
#include <cstddef>
#include <cstdint>

namespace brakmor {

// The last step of the mix, in the window and in the runner alike: the 32-bit sum of the music and the
// effects goes down to 16 bits. Below its ceiling every sample passes unchanged; a louder moment is
// turned down at once, by exactly what its loudest sample needs, and comes back up over a fifth of a
// second, so a burst of hits never reaches full scale and nothing is ever clipped.
class Limiter {
 public:
  // -1 dBFS: the loudest sample the mix ever holds.
  static constexpr std::int32_t kCeiling = 29204;

  // `samples` interleaved stereo samples; the state carries on from the last call, so a stream cut
  // into any lengths of whole frames comes out the same.
  void apply(const std::int32_t* sum, std::int16_t* out, std::size_t samples);

 private:
  float envelope_ = 0;  // the loudest frame lately, decaying
};

}  // namespace brakmor
