/*
 * Synthesises each game effect from a few building blocks: gliding noise, falling sines, filtered
 * cracks, sawtooth tones and bells. A recipe function makes its mono parts, layers them with its
 * own gains and start times, and passes the sum to finish, which adds room and sets the final
 * level. Gains inside a recipe therefore set only the balance between parts, not the loudness of
 * the file. make_effect finds the recipe by name in one table.
 */
#include "soundgen/effects.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace brakmor::soundgen {

namespace {

constexpr float kEffectPeak = 0.708f;  // -3 dBFS: headroom below the -1 dBFS limit

// Band-passed noise whose centre glides from `from_hz` to `to_hz`: the air a swing pushes.
Mono swoosh(double seconds, double from_hz, double to_hz, double q, double attack, double decay, std::uint32_t seed) {
  Mono out(samples_for(seconds));
  Noise noise(seed);
  Filter band(Filter::Kind::BandPass);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The glide is geometric, so equal times cover equal musical intervals: from 400 to 1600 Hz
    // the centre is at 800 halfway through, not 1000.
    band.tune(from_hz * std::pow(to_hz / from_hz, t / seconds), q);
    out[i] = band.process(noise.next()) * attack_decay(t, attack, decay);
  }
  return out;
}

// A sine whose pitch falls from `from_hz` to `to_hz`: the body of a thump.
Mono thump(double seconds, double from_hz, double to_hz, double drop, double decay) {
  Mono out(samples_for(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // After `drop` seconds about 37% of the fall is left: from 160 to 60 Hz with a drop of 0.025,
    // the pitch is near 97 Hz at 25 ms.
    const double hz = to_hz + (from_hz - to_hz) * std::exp(-t / drop);
    // The phase is summed step by step because the pitch keeps changing; multiplying the current
    // pitch by the whole elapsed time would give a wrong frequency.
    phase += 2 * kPi * hz / kRate;
    out[i] = static_cast<float>(std::sin(phase)) * attack_decay(t, 0.002, decay);
  }
  return out;
}

// Low-passed noise with a sharp front: a crack, a slap, the grit of an impact.
Mono crack(double seconds, double cutoff_from, double cutoff_to, double decay, std::uint32_t seed) {
  Mono out(samples_for(seconds));
  Noise noise(seed);
  Filter low(Filter::Kind::LowPass);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // The cutoff closes with a time constant of twice `decay`, so the noise darkens as it fades:
    // 9000 to 600 Hz with a decay of 0.05 is near 3690 Hz after 0.1 s.
    low.tune(cutoff_to + (cutoff_from - cutoff_to) * std::exp(-t / (decay * 2)), 0.8);
    out[i] = low.process(noise.next()) * attack_decay(t, 0.0005, decay);
  }
  return out;
}

// A tone from sawtooth voices, low-passed: the stuff of stings and chimes.
Mono tone(double seconds, double midi_note, double attack, double length, double release, double cutoff) {
  Mono out(samples_for(seconds));
  Saw a, b;
  Filter low(Filter::Kind::LowPass);
  low.tune(cutoff, 0.9);
  const double hz = note_hz(midi_note);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    // Two voices 0.3% below and above the note beat slowly against each other: at 200 Hz they run
    // at 199.4 and 200.6, beating 1.2 times a second. Halving the sum keeps it within one voice's
    // range.
    const float voice = 0.5f * (a.next(hz * 0.997) + b.next(hz * 1.003));
    out[i] = low.process(voice) * attack_release(t, attack, length, release);
  }
  return out;
}

// A bell-like sine with a little frequency modulation that dies away.
Mono bell(double seconds, double midi_note, double decay) {
  Mono out(samples_for(seconds));
  const double hz = note_hz(midi_note);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const float env = attack_decay(t, 0.003, decay);
    // The modulator runs at twice the note, and its depth follows the envelope, so the bell is
    // brightest when struck and ends as a nearly pure sine.
    const double modulation = 1.2 * env * std::sin(2 * kPi * hz * 2 * t);
    out[i] = static_cast<float>(std::sin(2 * kPi * hz * t + modulation)) * env;
  }
  return out;
}

// Layers the parts, each at its gain. Start times in seconds pair with the parts by position, and
// parts beyond the end of that list start at zero. The parts are pointers, so listing them copies
// no samples.
Mono mixed(std::initializer_list<std::pair<const Mono*, float>> parts, std::initializer_list<double> starts = {}) {
  Mono out;
  auto start = starts.begin();
  for (const auto& [part, gain] : parts) {
    const std::size_t at = start != starts.end() ? samples_for(*start++) : 0;
    mix_into(out, *part, at, gain);
  }
  return out;
}

// Every effect goes through the same finish: DC out, a touch of room, fades, the common peak.
Stereo finish(Mono dry, float wet, float room, double tail) {
  // The silence is added before the reverb, giving its echoes room to ring out past the dry sound.
  dry.resize(dry.size() + samples_for(tail), 0.0f);
  remove_dc(dry);
  Stereo out = wet > 0 ? reverb(dry, wet, room) : Stereo{dry, dry};
  for (Mono* m : {&out.left, &out.right}) {
    remove_dc(*m);
    // Fading comes after the DC removal, which could otherwise lift the faded ends off zero again.
    // Normalising comes last, since a fade may lower the peak.
    fade_edges(*m, 0.001, 0.02);
  }
  normalise(out, kEffectPeak);
  return out;
}

Stereo attack_rumble() {
  const Mono air = swoosh(0.16, 350, 900, 1.5, 0.03, 0.04, 11);
  const Mono body = thump(0.16, 140, 80, 0.03, 0.04);
  return finish(mixed({{&air, 1.0f}, {&body, 0.35f}}), 0.1f, 0.3f, 0.05);
}

Stereo attack_rak() {
  // Three quick scratches, high and bright: claws through the air.
  const Mono a = swoosh(0.12, 2500, 6000, 3, 0.01, 0.03, 21);
  const Mono b = swoosh(0.12, 2800, 6500, 3, 0.01, 0.03, 22);
  const Mono c = swoosh(0.14, 3000, 7000, 3, 0.01, 0.035, 23);
  // The scratches start 35 ms apart and overlap. The last ends at 0.21 s, and the tail brings the
  // whole to 0.26 s.
  return finish(mixed({{&a, 1.0f}, {&b, 0.9f}, {&c, 0.8f}}, {0.0, 0.035, 0.07}), 0.12f, 0.3f, 0.05);
}

Stereo attack_glaid() {
  const Mono blast = crack(0.5, 9000, 600, 0.05, 31);
  const Mono boom = thump(0.5, 180, 55, 0.02, 0.12);
  return finish(mixed({{&blast, 1.0f}, {&boom, 0.7f}}), 0.35f, 0.7f, 0.4);
}

// Brighter and shorter than the ground shot: 0.6 s with its tail against 0.9 s.
Stereo shot_glaid() {
  const Mono blast = crack(0.3, 12000, 1500, 0.025, 41);
  const Mono boom = thump(0.3, 260, 120, 0.01, 0.05);
  return finish(mixed({{&blast, 1.0f}, {&boom, 0.4f}}), 0.3f, 0.6f, 0.3);
}

Stereo hit() {
  const Mono body = thump(0.3, 160, 60, 0.025, 0.07);
  const Mono slap = crack(0.3, 4000, 500, 0.02, 51);
  return finish(mixed({{&body, 1.0f}, {&slap, 0.7f}}), 0.12f, 0.4f, 0.1);
}

Stereo hit_final() {
  const Mono body = thump(0.8, 120, 40, 0.05, 0.2);
  const Mono slap = crack(0.8, 6000, 300, 0.04, 61);
  // This noise sweeps downwards, unlike the swings, which sweep up.
  const Mono crunch = swoosh(0.8, 1800, 300, 1.2, 0.001, 0.08, 62);
  return finish(mixed({{&body, 1.0f}, {&slap, 0.8f}, {&crunch, 0.6f}}), 0.35f, 0.8f, 0.6);
}

Stereo jump() {
  const Mono air = swoosh(0.24, 400, 1600, 2, 0.06, 0.06, 71);
  return finish(air, 0.08f, 0.3f, 0.05);
}

Stereo land() {
  const Mono body = thump(0.22, 110, 45, 0.02, 0.05);
  const Mono grit = crack(0.22, 1500, 200, 0.025, 81);
  return finish(mixed({{&body, 1.0f}, {&grit, 0.5f}}), 0.08f, 0.3f, 0.05);
}

Stereo knockout() {
  // A heavy boom under a falling minor chord: the fight is over.
  const Mono boom = thump(1.6, 90, 35, 0.08, 0.4);
  Mono chord;
  // The chord is summed on its own first, so that a single gain can balance it against the boom.
  for (double note : {45.0, 48.0, 51.0, 57.0}) mix_into(chord, tone(1.6, note, 0.01, 0.5, 1.0, 1400), 0, 0.3f);
  const Mono hiss = crack(1.6, 5000, 400, 0.15, 91);
  return finish(mixed({{&boom, 1.0f}, {&chord, 0.8f}, {&hiss, 0.3f}}), 0.45f, 0.85f, 0.8);
}

Stereo winner() {
  // A short rising phrase that comes home on a held chord.
  Mono phrase;
  const double notes[] = {57, 60, 64, 69};
  // Notes start every 0.16 s but last 0.4 s, so each rings into the next. The chord below enters
  // at 0.64 s, exactly where a fifth note would fall.
  for (int i = 0; i < 4; ++i) mix_into(phrase, tone(0.4, notes[i], 0.01, 0.14, 0.2, 2600), samples_for(i * 0.16), 0.4f);
  for (double note : {57.0, 64.0, 69.0, 72.0})
    mix_into(phrase, tone(1.1, note, 0.02, 0.6, 0.45, 2200), samples_for(0.64), 0.25f);
  return finish(phrase, 0.4f, 0.7f, 0.6);
}

Stereo menu_hover() { return finish(bell(0.08, 88, 0.02), 0.05f, 0.2f, 0.02); }

Stereo menu_click() {
  const Mono tick = bell(0.06, 96, 0.008);
  const Mono body = thump(0.06, 900, 500, 0.005, 0.01);
  return finish(mixed({{&tick, 0.8f}, {&body, 0.6f}}), 0.05f, 0.2f, 0.02);
}

Stereo menu_start() {
  const Mono a = bell(0.5, 76, 0.15);
  const Mono b = bell(0.5, 83, 0.2);
  const Mono air = swoosh(0.4, 600, 3000, 1.5, 0.15, 0.08, 101);
  // The second bell, seven semitones higher, answers 90 ms after the first, while the air starts
  // with the first.
  return finish(mixed({{&a, 0.7f}, {&b, 0.7f}, {&air, 0.5f}}, {0.0, 0.09, 0.0}), 0.3f, 0.6f, 0.3);
}

struct Recipe {
  std::string_view name;
  Stereo (*make)();
};

// Each name in kEffectNames needs a row here: write_all_sounds asks for them all, and a name
// without one makes make_effect throw.
constexpr Recipe kRecipes[] = {
    {"attack_rumble", attack_rumble},
    {"attack_rak", attack_rak},
    {"attack_glaid", attack_glaid},
    {"shot_glaid", shot_glaid},
    {"hit", hit},
    {"hit_final", hit_final},
    {"jump", jump},
    {"land", land},
    {"knockout", knockout},
    {"winner", winner},
    {"menu_hover", menu_hover},
    {"menu_click", menu_click},
    {"menu_start", menu_start},
};

}  // namespace

Stereo make_effect(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return r.make();
  throw std::invalid_argument("no recipe for the sound '" + std::string(name) + "'");
}

}  // namespace brakmor::soundgen
