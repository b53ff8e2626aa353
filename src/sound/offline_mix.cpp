/*
 * Renders the game's sound tick by tick into one growing buffer. Each tick first settles which
 * music loop and effects are sounding, then sums them in 32 bits and has the limiter write the
 * 16-bit result at the end of the output. Voices point into the sounds the constructor decoded, so
 * those lists must stay unchanged afterwards. Loop position, fade and unfinished effects carry
 * over, so ticks must be added in playing order.
 */
#include "sound/offline_mix.h"

#include <algorithm>

#include "common/tick.h"
#include "sound/mix_sum.h"
#include "sound/sound_names.h"
#include "sound/volumes.h"

namespace brakmor {

namespace {
constexpr int kFadeTicks = kMusicFadeMilliseconds / kTickMilliseconds;
// Samples, not frames: 2400 frames of two channels make 4800.
constexpr std::size_t kTickSamples = OfflineMix::kFramesPerTick * kChannels;
}  // namespace

OfflineMix::OfflineMix(const std::string& sounds_dir) : sum_(kTickSamples) {
  for (std::string_view name : kEffectNames) effects_.emplace_back(name, read_wav(effect_file(sounds_dir, name)));
  for (std::string_view name : kMusicNames) music_.emplace_back(name, read_wav(music_file(sounds_dir, name)));
}

const Frames* OfflineMix::effect(std::string_view name) const {
  for (const auto& [effect, sound] : effects_)
    if (effect == name) return &sound;
  return nullptr;
}

void OfflineMix::mix(std::int32_t* into, const Frames& sound, std::size_t at, std::size_t samples, int volume) {
  add_at_volume(into, sound.data() + at, samples, volume);
}

void OfflineMix::add_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                          const AudioSettings& settings) {
  // The music changes as the window's mixer changes it: a new loop starts at once, none fades the old.
  if (music != playing_) {
    playing_ = music;
    if (!music) {
      if (loop_) fade_ticks_left_ = kFadeTicks;
    } else {
      loop_.reset();
      fade_ticks_left_ = 0;
      for (const auto& [name, sound] : music_)
        if (name == *music) loop_ = Voice{&sound, 0};
    }
  }
  for (std::string_view name : started)
    if (const Frames* sound = effect(name); sound && voices_.size() < kMixChannels) voices_.push_back({sound, 0});

  std::fill(sum_.begin(), sum_.end(), 0);
  std::int32_t* tick = sum_.data();
  if (loop_) {
    int volume = music_volume(settings);
    // The fade falls in whole-tick steps: over 30 ticks a volume of 128 goes 128, 123 and so on
    // down to 4.
    if (fade_ticks_left_ > 0) volume = volume * fade_ticks_left_ / kFadeTicks;
    // Wraps inside the tick so the loop's seam leaves no gap: with 1000 samples left, those are
    // mixed first, then 3800 from the start.
    for (std::size_t done = 0; done < kTickSamples;) {
      const std::size_t n = std::min(kTickSamples - done, loop_->sound->size() - loop_->at);
      mix(tick + done, *loop_->sound, loop_->at, n, volume);
      done += n;
      loop_->at = (loop_->at + n) % loop_->sound->size();
    }
    if (fade_ticks_left_ > 0 && --fade_ticks_left_ == 0) loop_.reset();
  }
  for (Voice& v : voices_) {
    const std::size_t n = std::min(kTickSamples, v.sound->size() - v.at);
    mix(tick, *v.sound, v.at, n, effects_volume(settings));
    v.at += n;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.at >= v.sound->size(); });

  const std::size_t start = out_.size();
  out_.resize(start + kTickSamples);
  limiter_.apply(sum_.data(), out_.data() + start, kTickSamples);
}

}  // namespace brakmor
