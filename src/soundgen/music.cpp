#include "soundgen/music.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace brakmor::soundgen {

namespace {

constexpr float kMusicPeak = 0.708f;  // -3 dBFS
constexpr double kLoopLead = 0.04;    // seconds before the first downbeat where the loop starts

// --- The band: each instrument plays one note into a mono buffer. ---

Mono kick(std::uint32_t) {
  Mono out(samples_for(0.35));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    phase += 2 * kPi * (45 + 110 * std::exp(-t / 0.03)) / kRate;
    out[i] = static_cast<float>(std::sin(phase)) * attack_decay(t, 0.001, 0.09);
  }
  return out;
}

Mono snare(std::uint32_t seed) {
  Mono out(samples_for(0.25));
  Noise noise(seed);
  Filter band(Filter::Kind::BandPass);
  band.tune(2200, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const float body = static_cast<float>(std::sin(2 * kPi * 190 * t)) * attack_decay(t, 0.001, 0.04);
    out[i] = 0.5f * body + band.process(noise.next()) * attack_decay(t, 0.001, 0.06);
  }
  return out;
}

Mono hat(std::uint32_t seed, double decay) {
  Mono out(samples_for(decay * 6));
  Noise noise(seed);
  Filter high(Filter::Kind::HighPass);
  high.tune(7000, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = high.process(noise.next()) * attack_decay(i / kRate, 0.001, decay);
  return out;
}

Mono bass(double midi_note, double length, double bright) {
  Mono out(samples_for(length + 0.05));
  Saw a, b;
  Filter low(Filter::Kind::LowPass);
  const double hz = note_hz(midi_note);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    low.tune(250 + bright * std::exp(-t / 0.08), 1.2);
    out[i] = low.process(0.5f * (a.next(hz) + b.next(hz * 1.004))) * attack_release(t, 0.004, length, 0.04);
  }
  return out;
}

Mono pad(double midi_note, double length) {
  Mono out(samples_for(length + 0.8));
  Saw a, b, c;
  Filter low(Filter::Kind::LowPass);
  low.tune(1100, 0.7);
  const double hz = note_hz(midi_note);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const float voices = (a.next(hz * 0.996) + b.next(hz) + c.next(hz * 1.005)) / 3;
    out[i] = low.process(voices) * attack_release(t, 0.35, length, 0.8);
  }
  return out;
}

Mono keys(double midi_note, double length) {
  // An electric piano: a sine with a fading bell of modulation.
  Mono out(samples_for(length + 0.4));
  const double hz = note_hz(midi_note);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const float env = attack_decay(t, 0.004, 0.5) * attack_release(t, 0.0, length, 0.4);
    const double modulation = 1.5 * attack_decay(t, 0.002, 0.15) * std::sin(2 * kPi * hz * t);
    out[i] = static_cast<float>(std::sin(2 * kPi * hz * t + modulation)) * env;
  }
  return out;
}

Mono lead(double midi_note, double length) {
  Mono out(samples_for(length + 0.15));
  Saw a, b;
  Filter low(Filter::Kind::LowPass);
  low.tune(2400, 1.0);
  const double hz = note_hz(midi_note);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double vibrato = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
    // Two saws a fraction apart in phase speed make a hollow, reedy lead.
    const float voice = a.next(hz * vibrato) - 0.6f * b.next(hz * vibrato * 2.002);
    out[i] = low.process(voice) * attack_release(t, 0.015, length, 0.12);
  }
  return out;
}

Mono stab(const std::vector<double>& notes, double length) {
  Mono out;
  for (double n : notes) {
    Mono voice(samples_for(length + 0.1));
    Saw a;
    Filter low(Filter::Kind::LowPass);
    const double hz = note_hz(n);
    for (std::size_t i = 0; i < voice.size(); ++i) {
      const double t = i / kRate;
      low.tune(600 + 2500 * std::exp(-t / 0.05), 1.0);
      voice[i] = low.process(a.next(hz)) * attack_release(t, 0.003, length, 0.08);
    }
    mix_into(out, voice, 0, 1.0f / notes.size());
  }
  return out;
}

// --- The score: notes placed on a beat grid into a stereo buffer. ---

class Score {
 public:
  Score(double bpm, int bars) : beat_(60.0 / bpm), length_(samples_for(bars * 4 * 60.0 / bpm)) {}

  double beat() const { return beat_; }
  // Places a note at `beats` from the start; pan -1 is left, +1 right.
  void place(double beats, const Mono& note, float gain, float pan) {
    const std::size_t at = samples_for(beats * beat_);
    const float left = gain * std::sqrt((1 - pan) / 2), right = gain * std::sqrt((1 + pan) / 2);
    mix_into(sound_.left, note, at, left);
    mix_into(sound_.right, note, at, right);
  }

  // What rings on past the last bar is laid over the first, the room is played around the loop
  // twice and the second round kept: the end then runs into the start without a seam.
  Stereo loop() {
    Stereo out;
    for (auto [from, to] : {std::pair{&sound_.left, &out.left}, std::pair{&sound_.right, &out.right}}) {
      from->resize(std::max(from->size(), length_), 0.0f);
      to->assign(from->begin(), from->begin() + length_);
      for (std::size_t i = length_; i < from->size(); ++i) (*to)[(i - length_) % length_] += (*from)[i];
    }
    Stereo twice;
    for (auto [from, to] : {std::pair{&out.left, &twice.left}, std::pair{&out.right, &twice.right}}) {
      *to = *from;
      to->insert(to->end(), from->begin(), from->end());
      remove_dc(*to);
    }
    twice = reverb(twice, 0.25f, 0.75f);
    // The loop point sits a moment before the first downbeat, where the music runs steadily: the
    // join then never falls on a drum's attack.
    const std::size_t lead = samples_for(kLoopLead);
    for (auto [from, to] : {std::pair{&twice.left, &out.left}, std::pair{&twice.right, &out.right}})
      to->assign(from->begin() + length_ - lead, from->end() - lead);
    normalise(out, kMusicPeak);
    return out;
  }

 private:
  double beat_;
  std::size_t length_;
  Stereo sound_;
};

struct Chord {
  double root;  // MIDI note of the bass
  std::vector<double> tones;
};

// Night on the street, before the fight: slow, dark, an electric piano under a pad. A minor, 90 bpm.
Stereo menu_loop() {
  Score s(90, 12);
  const Chord bars[12] = {
      {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
      {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}},
      {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {56, 59, 64}},
  };
  const int arpeggio[8] = {0, 1, 2, 1, 2, 0, 1, 2};
  std::uint32_t seed = 1000;
  for (int bar = 0; bar < 12; ++bar) {
    const double at = bar * 4.0;
    const Chord& c = bars[bar];
    for (double tone : c.tones) s.place(at, pad(tone, 4 * s.beat() - 0.3), 0.16f, tone < 60 ? -0.3f : 0.3f);
    s.place(at, bass(c.root, 1.4 * s.beat(), 700), 0.45f, 0);
    s.place(at + 2.5, bass(c.root, 0.4 * s.beat(), 700), 0.35f, 0);
    s.place(at + 3, bass(c.root + 12, 0.8 * s.beat(), 700), 0.35f, 0);
    for (int step = 0; step < 8; ++step)
      s.place(at + step * 0.5, keys(c.tones[arpeggio[step]] + 12, 0.4 * s.beat()), step % 2 ? 0.07f : 0.1f,
              step % 2 ? 0.5f : -0.2f);
    // A lazy beat: kick on one and the "and" of two, a soft snare on two and four, hats on the eighths.
    s.place(at, kick(0), 0.6f, 0);
    s.place(at + 1.5, kick(0), 0.45f, 0);
    s.place(at + 1, snare(seed++), 0.25f, 0.1f);
    s.place(at + 3, snare(seed++), 0.25f, 0.1f);
    for (int step = 0; step < 8; ++step) s.place(at + step * 0.5, hat(seed++, 0.02), step % 2 ? 0.05f : 0.08f, 0.4f);
  }
  return s.loop();
}

// The fight: driving eighths in the bass, a breakbeat, stabs and a lead line. D minor, 120 bpm.
Stereo fight_loop() {
  Score s(120, 16);
  const Chord bars[16] = {
      {38, {62, 65, 69}}, {38, {62, 65, 69}}, {46, {62, 65, 70}}, {48, {60, 64, 67}},
      {38, {62, 65, 69}}, {38, {62, 65, 69}}, {43, {62, 67, 70}}, {45, {61, 64, 69}},
      {38, {62, 65, 69}}, {38, {62, 65, 69}}, {46, {62, 65, 70}}, {48, {60, 64, 67}},
      {43, {62, 67, 70}}, {46, {62, 65, 70}}, {45, {61, 64, 69}}, {45, {61, 64, 67}},
  };
  // The lead's line over the second half: (beat in the bar, beats long, note), two bars a phrase.
  struct Note {
    double beat;
    double length;
    double note;
  };
  const std::vector<Note> phrase_a = {{0, 0.5, 74},   {0.5, 0.5, 77}, {1, 1, 79},     {2, 0.5, 81},
                                      {2.5, 1.5, 79}, {4, 0.5, 77},   {4.5, 0.5, 76}, {5, 2.5, 74}};
  const std::vector<Note> phrase_b = {{0, 0.5, 81}, {0.5, 0.5, 79}, {1, 1, 77},     {2, 1, 79},
                                      {3, 1, 81},   {4, 1.5, 84},   {5.5, 0.5, 81}, {6, 1.5, 79}};
  std::uint32_t seed = 2000;
  for (int bar = 0; bar < 16; ++bar) {
    const double at = bar * 4.0;
    const Chord& c = bars[bar];
    const double octave[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int step = 0; step < 8; ++step)
      s.place(at + step * 0.5, bass(c.root + octave[step], 0.4 * s.beat(), 1600), 0.4f, 0);
    s.place(at, stab(c.tones, 0.3 * s.beat()), 0.3f, -0.35f);
    s.place(at + 1.5, stab(c.tones, 0.3 * s.beat()), 0.22f, -0.35f);
    if (bar % 4 == 3) s.place(at + 3.5, stab(c.tones, 0.4 * s.beat()), 0.22f, -0.35f);
    s.place(at, kick(0), 0.7f, 0);
    s.place(at + 1.75, kick(0), 0.5f, 0);
    s.place(at + 2.5, kick(0), 0.6f, 0);
    s.place(at + 1, snare(seed++), 0.4f, 0.1f);
    s.place(at + 3, snare(seed++), 0.4f, 0.1f);
    if (bar % 2 == 1) s.place(at + 3.75, snare(seed++), 0.15f, 0.1f);
    for (int step = 0; step < 16; ++step) {
      const bool open = step == 14;
      s.place(at + step * 0.25, hat(seed++, open ? 0.08 : 0.015), step % 4 == 2 ? 0.1f : 0.06f, 0.45f);
    }
    if (bar >= 8) {
      const auto& phrase = (bar / 2) % 2 ? phrase_b : phrase_a;
      const double first = bar % 2 ? 4 : 0;  // the phrase's second bar
      for (const Note& n : phrase)
        if (n.beat >= first && n.beat < first + 4)
          s.place(at + n.beat - first, lead(n.note, n.length * s.beat() * 0.9), 0.12f, 0.25f);
    }
    for (double tone : c.tones) s.place(at, pad(tone - 12, 4 * s.beat() - 0.2), 0.06f, 0.3f);
  }
  return s.loop();
}

}  // namespace

Stereo make_music(std::string_view name) {
  if (name == "menu") return menu_loop();
  if (name == "fight") return fight_loop();
  throw std::invalid_argument("no score for the music '" + std::string(name) + "'");
}

}  // namespace brakmor::soundgen
