#include "sound/mixer_player.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "common/terminal_text.h"
#include "sound/sound_names.h"
#include "sound/volumes.h"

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
  return true;
}

bool MixerPlayer::load() {
  const std::string& dir = dir_;
  std::ostream& err = err_;
  for (std::string_view name : kEffectNames) {
    const std::string file = effect_file(dir, name);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      err << "brakmor: no sound: cannot read " << quoted_file_name(file) << ": "
          << quoted_for_terminal(Mix_GetError(), kQuotedReasonShown) << '\n';
      return false;
    }
    effects_.emplace_back(name, chunk);
  }
  for (std::string_view name : kMusicNames) {
    const std::string file = music_file(dir, name);
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) {
      err << "brakmor: no sound: cannot read " << quoted_file_name(file) << ": "
          << quoted_for_terminal(Mix_GetError(), kQuotedReasonShown) << '\n';
      return false;
    }
    music_.emplace_back(name, music);
  }
  return true;
}

void MixerPlayer::after_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                             const AudioSettings& settings) {
  if (!start()) return;
  Mix_Volume(-1, effects_volume(settings));
  Mix_VolumeMusic(music_volume(settings));
  if (music != playing_) change_music(music);
  for (std::string_view name : started)
    for (const auto& [effect, chunk] : effects_)
      if (effect == name) Mix_PlayChannel(-1, chunk.get(), 0);
}

void MixerPlayer::change_music(std::optional<std::string_view> music) {
  playing_ = music;
  if (!music) {
    Mix_FadeOutMusic(kMusicFadeMilliseconds);
    return;
  }
  for (const auto& [name, loop] : music_)
    if (name == *music) {
      // Halted first: starting over a fading loop would wait for its fade to end.
      Mix_HaltMusic();
      Mix_PlayMusic(loop.get(), -1);
    }
}

}  // namespace brakmor
