#include <SDL.h>

#include <chrono>
#include <thread>

#include "busy_session.h"
#include "sound/limiter.h"
#include "sound/mixer_player.h"
#include "sound_measures.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTickSamples = 2400 * 2;  // 50 ms of stereo at 48 kHz

std::size_t clipped(const Frames& f) {
  return static_cast<std::size_t>(
      std::count_if(f.begin(), f.end(), [](std::int16_t s) { return std::abs(s) >= 32767; }));
}

// What one tick asked to be heard, as the runner's trace gives it.
struct Cue {
  std::vector<std::string> started;
  std::optional<std::string> music;
};

// Five minutes of the busiest play, the nine pairings one after another at the default volumes, rendered
// once by the runner for every test here: its mix and each tick's cues.
class BusySessionSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("brakmor-busy-session-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(BRAKMOR_SPRITES, dir_ / "sprites", fs::copy_options::recursive);
    fs::copy(BRAKMOR_SOUNDS, dir_ / "sounds", fs::copy_options::recursive);
    mix_ = new Frames;
    cues_ = new std::vector<Cue>;
    for (const std::string& pairing : every_pairing()) {
      const Result r =
          run_sim(dir_, "--fight " + pairing + " --second --trace trace.jsonl --audio mix.wav", busy_fight_script());
      ASSERT_EQ(r.status, 0) << pairing << ": " << r.err;
      const Frames fight = read_wav((dir_ / "mix.wav").string());
      mix_->insert(mix_->end(), fight.begin(), fight.end());
      std::ifstream trace(dir_ / "trace.jsonl");
      for (std::string line; std::getline(trace, line);) {
        const auto tick = nlohmann::json::parse(line);
        Cue cue{tick["sounds"].get<std::vector<std::string>>(), std::nullopt};
        if (!tick["music"].is_null()) cue.music = tick["music"].get<std::string>();
        cues_->push_back(std::move(cue));
      }
    }
  }
  static void TearDownTestSuite() {
    delete mix_;
    delete cues_;
    fs::remove_all(dir_);
  }
  static std::size_t effects_started() {
    std::size_t n = 0;
    for (const Cue& c : *cues_) n += c.started.size();
    return n;
  }

  static inline fs::path dir_;
  static inline Frames* mix_ = nullptr;
  static inline std::vector<Cue>* cues_ = nullptr;
};

TEST_F(BusySessionSound, TheRunnersMixNeverClips) {
  ASSERT_EQ(cues_->size(), 9u * 667u);
  ASSERT_EQ(mix_->size(), cues_->size() * kTickSamples);
  EXPECT_GT(effects_started(), 3000u);  // more than ten a second
  EXPECT_EQ(clipped(*mix_), 0u);
  // It is loud all the same: its busiest moments stand at the limiter's ceiling, and over the five
  // minutes the mix keeps the level of a full game (not a quiet one that cannot reach full scale).
  EXPECT_EQ(peak(*mix_), Limiter::kCeiling);
  EXPECT_GT(decibels(rms(*mix_, 0, mix_->size())), -16.0);
}

// The window's own player on SDL's disk device, fed the session's cues as its output reaches each tick.
TEST_F(BusySessionSound, TheWindowsMixNeverClipsOnTheDevice) {
  const fs::path out = dir_ / "device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "2", 1);  // about ten times faster than the sound: the test need not wait
  SDL_Init(0);
  const auto written = [&] {
    std::error_code ignored;
    const auto bytes = fs::file_size(out, ignored);
    return ignored ? 0 : static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  };
  const auto wait_for = [&](std::size_t samples) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (written() < samples && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return written() >= samples;
  };
  {
    std::ostringstream err;
    MixerPlayer player((dir_ / "sounds").string(), err);
    for (std::size_t tick = 0; tick < cues_->size(); ++tick) {
      ASSERT_TRUE(wait_for(tick * kTickSamples)) << "the device stopped at tick " << tick;
      const Cue& cue = (*cues_)[tick];
      const std::vector<std::string_view> started(cue.started.begin(), cue.started.end());
      const std::optional<std::string_view> music =
          cue.music ? std::optional<std::string_view>(*cue.music) : std::nullopt;
      player.after_tick(started, music, AudioSettings{});
      if (tick == 0) {
        ASSERT_EQ(err.str(), "");
      }
    }
    // The last effects ring out.
    ASSERT_TRUE(wait_for((cues_->size() + 60) * kTickSamples));
  }
  SDL_Quit();
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::ifstream in(out, std::ios::binary);
  Frames device(written());
  in.read(reinterpret_cast<char*>(device.data()), static_cast<std::streamsize>(device.size() * sizeof(std::int16_t)));
  EXPECT_EQ(clipped(device), 0u);
  EXPECT_EQ(peak(device), Limiter::kCeiling);
  EXPECT_GT(decibels(rms(device, 0, device.size())), -16.0);
}

}  // namespace
}  // namespace brakmor::test
