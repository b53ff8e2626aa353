/*
 * Holds the built sounds to limits on format, length, loudness and edges, and checks that the
 * generator repeats its output byte for byte. Samples come from read_wav and are measured with the
 * helpers of sound_measures.h. The decoding test ties read_wav to SDL's decoder, which is what
 * lets the other measurements stand for what the game plays. Effects are held to their own rows of
 * kLimits, the music loops to one shared set of limits.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "sound/sound_names.h"
#include "sound_measures.h"
#include "soundgen/generate.h"

namespace brakmor::test {
namespace {

namespace fs = std::filesystem;

const std::string kBuilt = BRAKMOR_SOUNDS;       // what the build made
// The conversion drops the fraction: the three limits come to 29195, 32 and 327.
const int kPeakLimit = int(kFullScale * 0.891);  // -1 dBFS
const int kEdgeLimit = int(kFullScale * 0.001);  // -60 dBFS
const int kTailLimit = int(kFullScale * 0.01);   // -40 dBFS

// A file that can't be opened gives an empty string, so callers must rule that out before
// comparing: two missing files would look equal.
std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The order is the same for any folder, so equal indices in two lists name the same sound.
std::vector<std::string> every_file(const std::string& dir) {
  std::vector<std::string> files;
  for (std::string_view name : kEffectNames) files.push_back(effect_file(dir, name));
  for (std::string_view name : kMusicNames) files.push_back(music_file(dir, name));
  return files;
}

TEST(SoundGenerator, MakesTheSameBytesOnEveryRun) {
  const fs::path again = fs::temp_directory_path() / ("brakmor-sounds-" + std::to_string(::getpid()));
  // Stale files from an earlier run must not pass for fresh output.
  fs::remove_all(again);
  soundgen::write_all_sounds(again.string());
  const std::vector<std::string> built = every_file(kBuilt), fresh = every_file(again.string());
  for (std::size_t i = 0; i < built.size(); ++i) {
    const std::string first = bytes_of(built[i]);
    EXPECT_FALSE(first.empty()) << built[i];
    // Compared inside EXPECT_TRUE so that a mismatch prints the paths and not the binary contents.
    EXPECT_TRUE(first == bytes_of(fresh[i])) << fresh[i] << " differs from the build's " << built[i];
  }
  fs::remove_all(again);
}

// The game's own decoder (SDL's, under the mixer) reads every file as 48 kHz 16-bit stereo, sample for
// sample what the tests read.
TEST(SoundFiles, DecodeAsTheGameReadsThem) {
  for (const std::string& file : every_file(kBuilt)) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(file.c_str(), &format, &buffer, &length), nullptr) << file << ": " << SDL_GetError();
    // Frees SDL's buffer even when an ASSERT below leaves the test early.
    const std::unique_ptr<Uint8, void (*)(Uint8*)> held(buffer, SDL_FreeWAV);
    EXPECT_EQ(format.freq, kSampleRate) << file;
    EXPECT_EQ(format.channels, kChannels) << file;
    EXPECT_EQ(format.format, AUDIO_S16SYS) << file;
    const Frames frames = read_wav(file);
    // SDL counts bytes and frames.size() counts 16-bit samples, hence the 2. This has to hold
    // before memcmp reads length bytes from both sides.
    ASSERT_EQ(length, frames.size() * 2) << file;
    EXPECT_EQ(std::memcmp(buffer, frames.data(), length), 0) << file;
  }
}

struct EffectLimits {
  const char* name;
  double shortest;  // seconds
  double longest;
};

// How long each effect may ring: the jab short, the deciding strike long and heavy, the menus brief.
constexpr EffectLimits kLimits[] = {
    {"attack_rumble", 0.1, 0.3}, {"attack_rak", 0.15, 0.4}, {"attack_glaid", 0.3, 1.0}, {"shot_glaid", 0.2, 0.8},
    {"hit", 0.15, 0.5},          {"hit_final", 0.8, 2.0},   {"jump", 0.15, 0.4},        {"land", 0.1, 0.4},
    {"knockout", 1.0, 3.0},      {"winner", 1.0, 3.0},      {"menu_hover", 0.03, 0.15}, {"menu_click", 0.03, 0.15},
    {"menu_start", 0.3, 1.0},
};

class Effect : public ::testing::TestWithParam<EffectLimits> {};

TEST_P(Effect, FitsItsLengthPeakEdgesAndHasNoOffset) {
  const EffectLimits& limits = GetParam();
  const Frames f = read_wav(effect_file(kBuilt, limits.name));
  // The size counts both channels, so it is halved first: 48000 samples at 48 kHz last half a
  // second.
  const double seconds = f.size() / 2.0 / kSampleRate;
  EXPECT_GE(seconds, limits.shortest);
  EXPECT_LE(seconds, limits.longest);
  const int top = peak(f);
  EXPECT_LE(top, kPeakLimit) << decibels(top) << " dBFS";
  // Together with the check above, the peak must lie from 14598 to 29195, roughly -7 to -1 dBFS.
  EXPECT_GT(top, kPeakLimit / 2) << "hardly audible";
  // No click: silent first and last frames, a rise over the first half millisecond, a faded tail.
  EXPECT_LE(peak(f, 0, 2), kEdgeLimit);
  EXPECT_LE(peak(f, f.size() - 2), kEdgeLimit);
  // Half a millisecond is 24 frames, or 48 samples.
  EXPECT_LE(peak(f, 0, samples_of_ms(0.5)), top / 2);
  EXPECT_LE(peak(f, f.size() - samples_of_ms(5)), kTailLimit);
  for (int channel : {0, 1}) EXPECT_LE(std::abs(mean(f, channel)), kEdgeLimit) << "channel " << channel;
}

INSTANTIATE_TEST_SUITE_P(Every, Effect, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

// The Effect tests walk kLimits, so an effect without a row there would go unmeasured unless this
// fails.
TEST(SoundFiles, EveryEffectHasItsLimits) {
  for (std::string_view name : kEffectNames)
    EXPECT_TRUE(std::any_of(std::begin(kLimits), std::end(kLimits), [&](const auto& l) { return l.name == name; }))
        << name;
}

TEST(SoundFiles, TheDecidingStrikeIsHeavierThanAHit) {
  const Frames hit = read_wav(effect_file(kBuilt, "hit")), final = read_wav(effect_file(kBuilt, "hit_final"));
  // The squared rms times the count is the sum of squares, so length weighs as much as power:
  // twice as long at the same level is twice the energy.
  const double hit_energy = rms(hit, 0, hit.size()) * rms(hit, 0, hit.size()) * hit.size();
  const double final_energy = rms(final, 0, final.size()) * rms(final, 0, final.size()) * final.size();
  EXPECT_GT(final_energy, 2 * hit_energy);
}

class MusicLoop : public ::testing::TestWithParam<std::string_view> {};

TEST_P(MusicLoop, LastsItsTimeAndJoinsItsStartWithoutAClick) {
  const Frames f = read_wav(music_file(kBuilt, GetParam()));
  const double seconds = f.size() / 2.0 / kSampleRate;
  EXPECT_GE(seconds, 30.0);
  EXPECT_LE(seconds, 90.0);
  EXPECT_LE(peak(f), kPeakLimit);
  for (int channel : {0, 1}) EXPECT_LE(std::abs(mean(f, channel)), kEdgeLimit);

  // Across the join the level carries on: the last and first 10 ms within 3 dB of each other...
  const std::size_t ten_ms = samples_of_ms(10);
  const double end_level = rms(f, f.size() - ten_ms, f.size()), start_level = rms(f, 0, ten_ms);
  EXPECT_NEAR(decibels(end_level), decibels(start_level), 3.0);
  EXPECT_GT(start_level, kEdgeLimit) << "a loop that joins only by falling silent";
  // ...and the step from the last sample to the first is no bigger than all but the rarest steps within.
  for (int channel : {0, 1}) {
    std::vector<int> steps;
    // Neighbours in one channel sit two samples apart, so the first step compares its second frame
    // with its first.
    for (std::size_t i = channel + 2; i < f.size(); i += 2) steps.push_back(std::abs(f[i] - f[i - 2]));
    // Puts at this index the value a full sort would. A 30-second loop has 1439999 steps per
    // channel, so index 1438559 leaves 1439 steps at least as large.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int rare_step = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(f[channel] - f[f.size() - 2 + channel]), rare_step) << "channel " << channel;
  }
}

INSTANTIATE_TEST_SUITE_P(Both, MusicLoop, ::testing::ValuesIn(kMusicNames),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace brakmor::test
