#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sound/audio_settings.h"
#include "sound/limiter.h"
#include "sound/wav_io.h"

namespace brakmor {

// The game's mix rendered without a device, 50 ms per tick, for the runner to write as a WAV file.
// It mixes the same decoded samples the window's mixer plays, at the same volumes, summed the same way
// (add_at_volume) and brought down to 16 bits by the same limiter: the music and each effect on at most
// the same number of channels; a decided fight's music fades out over the same time.
class OfflineMix {
 public:
  // Reads every sound from `sounds_dir`; throws SoundFileError naming a file it cannot read.
  explicit OfflineMix(const std::string& sounds_dir);

  void add_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                const AudioSettings& settings);
  const Frames& frames() const { return out_; }

  static constexpr int kFramesPerTick = 2400;

 private:
  struct Voice {
    const Frames* sound;
    std::size_t at;  // next sample
  };
  const Frames* effect(std::string_view name) const;
  static void mix(std::int32_t* into, const Frames& sound, std::size_t at, std::size_t samples, int volume);

  std::vector<std::pair<std::string_view, Frames>> effects_;
  std::vector<std::pair<std::string_view, Frames>> music_;
  std::vector<Voice> voices_;
  std::optional<Voice> loop_;
  int fade_ticks_left_ = 0;  // >0 while the loop fades out
  std::optional<std::string_view> playing_;
  std::vector<std::int32_t> sum_;  // this tick's samples before the limiter
  Limiter limiter_;
  Frames out_;
};

}  // namespace brakmor
