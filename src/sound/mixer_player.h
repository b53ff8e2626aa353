#pragma once
#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sound/sound_player.h"

namespace brakmor {

// The window's sound: SDL2_mixer on the default device, 48 kHz stereo with a short buffer. Without a
// device or with a sound file it cannot read, it says so in one line and stays silent.
class MixerPlayer final : public SoundPlayer {
 public:
  MixerPlayer(const std::string& sounds_dir, std::ostream& err);
  ~MixerPlayer() override;
  MixerPlayer(const MixerPlayer&) = delete;
  MixerPlayer& operator=(const MixerPlayer&) = delete;

  void after_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                  const AudioSettings& settings) override;
  // The device is open and every sound was read.
  bool audible() const { return audible_; }

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct FreeMusic {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
  };
  bool open_device(std::ostream& err);
  bool load(const std::string& dir, std::ostream& err);
  void change_music(std::optional<std::string_view> music);

  bool audio_started_ = false;
  bool device_open_ = false;
  bool audible_ = false;
  std::vector<std::pair<std::string_view, std::unique_ptr<Mix_Chunk, FreeChunk>>> effects_;
  std::vector<std::pair<std::string_view, std::unique_ptr<Mix_Music, FreeMusic>>> music_;
  std::optional<std::string_view> playing_;
};

}  // namespace brakmor
