#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace brakmor::soundgen {

// The small synthesiser every sound of the game is made with: oscillators, noise, envelopes, filters
// and a little reverb, all on plain buffers of float samples in -1..1 at 48 kHz.
inline constexpr double kRate = 48000;
inline constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;
struct Stereo {
  Mono left;
  Mono right;
};

std::size_t samples_for(double seconds);
double note_hz(double midi_note);

// White noise from a fixed seed, so every run draws the same sound.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float next();

 private:
  std::uint32_t state_;
};

// A band-limited sawtooth (polyBLEP), so high notes do not fold back into noise.
class Saw {
 public:
  float next(double hz);

 private:
  double phase_ = 0;
};

// Linear attack, then an exponential fall with the given time constant.
float attack_decay(double t, double attack, double decay);
// Linear attack, hold until `length`, then a linear release.
float attack_release(double t, double attack, double length, double release);

// A second-order filter (the usual cookbook biquad), retunable per sample.
class Filter {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  explicit Filter(Kind kind) : kind_(kind) {}
  void tune(double hz, double q);
  float process(float x);

 private:
  Kind kind_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds `what` into `into` from sample `at` on, growing `into` when needed.
void mix_into(Mono& into, const Mono& what, std::size_t at, float gain);
// A small room: parallel damped combs and two all-passes; `wet` of it is added to the dry sound.
Stereo reverb(const Mono& dry, float wet, float room);
Stereo reverb(const Stereo& dry, float wet, float room);
// Short fades at both ends, so a sound never starts or stops with a click.
void fade_edges(Mono& sound, double fade_in, double fade_out);
// No DC offset: a gentle high-pass, then the mean taken out.
void remove_dc(Mono& sound);
// Scales the sound so its highest sample is exactly `peak`.
void normalise(Stereo& sound, float peak);

}  // namespace brakmor::soundgen
