/*
 * Builds sound sample by sample: oscillators and noise give raw values, envelopes scale them over
 * time and filters shape them. Noise, Saw and Filter carry state between calls, so each voice
 * needs its own object, run in sample order. mix_into sums notes without limiting the level, which
 * normalise can bring to a chosen peak afterwards.
 */
#include "soundgen/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace brakmor::soundgen {

std::size_t samples_for(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// Note 69 is 440 Hz and twelve notes double the pitch: 57 gives 220, 81 gives 880.
double note_hz(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69.0) / 12.0); }

// A xorshift step never turns a non-zero state into zero, and zero would repeat forever; the
// constructor therefore replaces a zero seed.
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

float Saw::next(double hz) {
  const double step = hz / kRate;
  double value = 2.0 * phase_ - 1.0;
  // Smooths the jump at the wrap over one sample either side.
  if (phase_ < step) {
    // At 4800 Hz step is 0.1: phase 0.05 gives t = 0.5, and the raw -0.9 is lifted to -0.65.
    const double t = phase_ / step;
    value -= t + t - t * t - 1.0;
  } else if (phase_ > 1.0 - step) {
    const double t = (phase_ - 1.0) / step;
    value -= t * t + t + t + 1.0;
  }
  phase_ += step;
  // One subtraction is enough only while hz stays below kRate.
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(value);
}

float attack_decay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float attack_release(double t, double attack, double length, double release) {
  if (t < 0) return 0;
  // An attack of 0 never reaches the division, since t is not negative here.
  double level = t < attack ? t / attack : 1.0;
  if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
  return static_cast<float>(level);
}

void Filter::tune(double hz, double q) {
  // Held below half the sample rate, where sin(w) stays positive and, with a positive q, the
  // filter stable. Tuning leaves the past samples alone, so a note can be retuned while it sounds.
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  const double w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1 - c) / 2 / a0;
      b1_ = (1 - c) / a0;
      b2_ = b0_;
      break;
    case Kind::HighPass:
      b0_ = (1 + c) / 2 / a0;
      b1_ = -(1 + c) / a0;
      b2_ = b0_;
      break;
    case Kind::BandPass:
      b0_ = alpha / a0;
      b1_ = 0;
      b2_ = -alpha / a0;
      break;
  }
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

float Filter::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void mix_into(Mono& into, const Mono& what, std::size_t at, float gain) {
  // Any gap between the old end and `at` is filled with silence.
  if (into.size() < at + what.size()) into.resize(at + what.size(), 0.0f);
  for (std::size_t i = 0; i < what.size(); ++i) into[at + i] += gain * what[i];
}

namespace {

class Comb {
 public:
  explicit Comb(std::size_t length) : line_(length, 0.0f) {}
  float process(float x, float feedback, float damping) {
    const float out = line_[at_];
    // Smoothing what is fed back makes high tones die away sooner than low ones.
    store_ = out * (1 - damping) + store_ * damping;
    line_[at_] = x + store_ * feedback;
    at_ = (at_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<float> line_;
  std::size_t at_ = 0;
  float store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t length) : line_(length, 0.0f) {}
  float process(float x) {
    const float held = line_[at_];
    line_[at_] = x + held * 0.5f;
    at_ = (at_ + 1) % line_.size();
    return held - x;
  }

 private:
  std::vector<float> line_;
  std::size_t at_ = 0;
};

Mono reverb_channel(const Mono& dry, float wet, float room, std::size_t spread) {
  constexpr std::array<std::size_t, 4> kCombs = {1695, 1760, 1623, 1548};
  constexpr std::array<std::size_t, 2> kAllPasses = {605, 480};
  std::vector<Comb> combs;
  for (std::size_t length : kCombs) combs.emplace_back(length + spread);
  std::vector<AllPass> passes;
  for (std::size_t length : kAllPasses) passes.emplace_back(length + spread);
  // Room 0.75 gives 0.91 and room 1 gives 0.98; the tail dies out only while this is below 1.
  const float feedback = 0.7f + 0.28f * room;
  // The output is as long as the input, so a tail running past the end is cut off.
  Mono out(dry.size());
  for (std::size_t i = 0; i < dry.size(); ++i) {
    float sum = 0;
    for (Comb& c : combs) sum += c.process(dry[i] * 0.015f, feedback, 0.3f);
    for (AllPass& p : passes) sum = p.process(sum);
    out[i] = dry[i] + wet * sum;
  }
  return out;
}

}  // namespace

Stereo reverb(const Mono& dry, float wet, float room) {
  // The 23 extra samples in each right-hand delay make the two sides differ, even from one mono
  // source.
  return {reverb_channel(dry, wet, room, 0), reverb_channel(dry, wet, room, 23)};
}

Stereo reverb(const Stereo& dry, float wet, float room) {
  return {reverb_channel(dry.left, wet, room, 0), reverb_channel(dry.right, wet, room, 23)};
}

void fade_edges(Mono& sound, double fade_in, double fade_out) {
  // A fade longer than the sound is cut to its length; a zero fade skips its loop, and so the
  // division.
  const std::size_t in = std::min(samples_for(fade_in), sound.size());
  const std::size_t out = std::min(samples_for(fade_out), sound.size());
  for (std::size_t i = 0; i < in; ++i) sound[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) sound[sound.size() - 1 - i] *= static_cast<float>(i) / out;
}

void remove_dc(Mono& sound) {
  Filter high(Filter::Kind::HighPass);
  high.tune(20, 0.7);
  for (float& s : sound) s = high.process(s);
  if (sound.empty()) return;
  const double mean = std::accumulate(sound.begin(), sound.end(), 0.0) / sound.size();
  for (float& s : sound) s -= static_cast<float>(mean);
}

void normalise(Stereo& sound, float peak) {
  float highest = 0;
  for (const Mono* m : {&sound.left, &sound.right})
    for (float s : *m) highest = std::max(highest, std::fabs(s));
  // Silence stays as it is, as the gain would divide by zero. Both channels share one gain, which
  // keeps their balance.
  if (highest == 0) return;
  const float gain = peak / highest;
  for (Mono* m : {&sound.left, &sound.right})
    for (float& s : *m) s *= gain;
}

}  // namespace brakmor::soundgen
