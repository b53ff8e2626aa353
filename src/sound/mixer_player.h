#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sound/limiter.h"
#include "sound/sound_player.h"

namespace brakmor {

// The window's sound: SDL2_mixer on the default device, 48 kHz stereo with a short buffer. It opens the
// device after the first tick, once every picture has been read; without a device, or without a single
// sound file it can read, it says so in one line on `err` and stays silent. Each sound file it cannot
// read costs one line naming it, and only that sound. The channels are summed in 32 bits and brought
// down to 16 by the runner's limiter, so the mix never clips.
class MixerPlayer final : public SoundPlayer {
 public:
  MixerPlayer(std::string sounds_dir, std::ostream& err) : dir_(std::move(sounds_dir)), err_(err) {}
  ~MixerPlayer() override;
  MixerPlayer(const MixerPlayer&) = delete;
  MixerPlayer& operator=(const MixerPlayer&) = delete;

  void after_tick(const std::vector<std::string_view>& started, std::optional<std::string_view> music,
                  const AudioSettings& settings) override;
  // Opens the device and reads the sounds, on the first call only; true when both worked.
  bool start();

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct FreeMusic {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
  };
  bool open_device();
  bool load();
  void change_music(std::optional<std::string_view> music);
  void play_effect(Mix_Chunk* chunk);
  static void add_to_the_sum(int channel, void* stream, int bytes, void* player);
  static void limit_the_mix(void* player, Uint8* stream, int bytes);

  std::string dir_;
  std::ostream& err_;
  bool started_ = false;
  bool audio_started_ = false;
  bool device_open_ = false;
  bool audible_ = false;
  std::vector<std::pair<std::string_view, std::unique_ptr<Mix_Chunk, FreeChunk>>> effects_;
  std::vector<std::pair<std::string_view, std::unique_ptr<Mix_Music, FreeMusic>>> music_;
  std::optional<std::string_view> playing_;
  // The audio thread's own: the effects' 32-bit sum for the buffer being mixed, and the limiter.
  std::vector<std::int32_t> sum_ = std::vector<std::int32_t>(4096, 0);
  Limiter limiter_;
};

}  // namespace brakmor
