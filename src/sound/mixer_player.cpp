#include "sound/mixer_player.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/terminal_text.h"
#include "sound/mix_sum.h"
#include "sound/sound_names.h"
#include "sound/volumes.h"
#include "sound/wav_io.h"

namespace brakmor {

namespace {
constexpr int kChunkFrames = 1024;  // about 21 ms at 48 kHz
}

namespace {

// The sound libraries under SDL (ALSA among them) write their own complaints straight to standard error
// when there is no device; while the device is sought they write to nowhere, and the game says what
// went wrong in one line of its own.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, STDERR_FILENO);
      close(nowhere);
    }
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

bool MixerPlayer::start() {
  if (started_) return audible_;
  started_ = true;
  audible_ = open_device() && load();
  if (!audible_) {
    effects_.clear();
    music_.clear();
  }
  return audible_;
}

MixerPlayer::~MixerPlayer() {
  if (device_open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
  }
  effects_.clear();
  music_.clear();
  if (device_open_) Mix_CloseAudio();
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerPlayer::open_device() {
  std::string failure;
  {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      audio_started_ = true;
      // Exactly the format asked for: SDL converts for the device, so a surround headset still gets stereo.
      if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0)
        failure = Mix_GetError();
    }
  }
  if (!failure.empty()) {
    err_ << "brakmor: no sound: " << failure << '\n';
    return false;
  }
  device_open_ = true;
  Mix_AllocateChannels(kMixChannels);
  Mix_SetPostMix(&MixerPlayer::limit_the_mix, this);
  return true;
}

namespace {

// Why a sound file did not load: what stops it being a sound file at all, else the decoder's reason.
std::string load_failure(const std::string& file) { return not_a_sound_file(file).value_or(Mix_GetError()); }

}  // namespace

bool MixerPlayer::load() {
  // Each file on its own: a broken one costs only its own sound. A file whose samples stop short of
  // what its header says is broken too, as the runner finds it.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  std::vector<std::pair<std::string, std::string>> failed;  // file, reason
  for (std::string_view name : kEffectNames) {
    const std::string file = effect_file(dir_, name);
    Mix_Chunk* chunk = not_a_sound_file(file) ? nullptr : Mix_LoadWAV(file.c_str());
    if (chunk)
      effects_.emplace_back(name, chunk);
    else
      failed.emplace_back(file, load_failure(file));
  }
  for (std::string_view name : kMusicNames) {
    const std::string file = music_file(dir_, name);
    Mix_Music* music = not_a_sound_file(file) ? nullptr : Mix_LoadMUS(file.c_str());
    if (music)
      music_.emplace_back(name, music);
    else
      failed.emplace_back(file, load_failure(file));
  }
  // Nothing at all (no sounds folder, say) is one line, not one per file.
  const bool none = effects_.empty() && music_.empty();
  for (const auto& [file, reason] : failed) {
    err_ << "brakmor: no sound: cannot read " << quoted_file_name(file) << ": "
         << quoted_for_terminal(reason, kQuotedReasonShown) << '\n';
    if (none) break;
  }
  return !none;
}

void MixerPlayer::after_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                             const AudioSettings& settings) {
  if (!start()) return;
  Mix_Volume(-1, effects_volume(settings));
  Mix_VolumeMusic(music_volume(settings));
  if (music != playing_) change_music(music);
  for (std::string_view name : started)
    for (const auto& [effect, chunk] : effects_)
      if (effect == name) play_effect(chunk.get());
}

void MixerPlayer::play_effect(Mix_Chunk* chunk) {
  // The channel is chosen here so that it carries the sum's hook before it sounds: a free channel
  // cannot start by itself, and the hook leaves with the sound when it ends.
  for (int channel = 0; channel < kMixChannels; ++channel) {
    if (Mix_Playing(channel)) continue;
    Mix_UnregisterAllEffects(channel);
    Mix_RegisterEffect(channel, &MixerPlayer::add_to_the_sum, nullptr, this);
    Mix_PlayChannel(channel, chunk, 0);
    return;
  }
}

// On the audio thread, for each playing effect: its samples go into the 32-bit sum at the channel's
// volume, and the mixer is handed silence in their place, so its own 16-bit mixing clips nothing.
void MixerPlayer::add_to_the_sum(int channel, void* stream, int bytes, void* player) {
  auto& self = *static_cast<MixerPlayer*>(player);
  auto* samples = static_cast<std::int16_t*>(stream);
  const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  if (self.sum_.size() < count) self.sum_.resize(count, 0);
  add_at_volume(self.sum_.data(), samples, count, Mix_Volume(channel, -1));
  std::fill(samples, samples + count, std::int16_t{0});
}

// On the audio thread, after every channel: the stream holds the music alone; the effects' sum joins it
// and the limiter brings the whole down to 16 bits, as the runner's mix does.
void MixerPlayer::limit_the_mix(void* player, Uint8* stream, int bytes) {
  auto& self = *static_cast<MixerPlayer*>(player);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  if (self.sum_.size() < count) self.sum_.resize(count, 0);
  for (std::size_t i = 0; i < count; ++i) self.sum_[i] += samples[i];
  self.limiter_.apply(self.sum_.data(), samples, count);
  std::fill(self.sum_.begin(), self.sum_.end(), 0);
}

void MixerPlayer::change_music(std::optional<std::string_view> music) {
  playing_ = music;
  if (!music) {
    Mix_FadeOutMusic(kMusicFadeMilliseconds);
    return;
  }
  // Halted first: starting over a fading loop would wait for its fade to end, and a loop that could
  // not be read leaves silence rather than the last screen's music.
  Mix_HaltMusic();
  for (const auto& [name, loop] : music_)
    if (name == *music) Mix_PlayMusic(loop.get(), -1);
}

}  // namespace brakmor
