// The one list of rule fields: the checksum hashes it and the synctest names the first field that differs.
#include <bit>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "fighter/fighter_kind.h"
#include "igra/snapshot.h"

namespace brakmor {

namespace {

// Every field becomes one 64-bit word before it is hashed: ints widened, reals by their bits.
std::uint64_t word(int v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(v)); }
std::uint64_t word(bool v) { return v ? 1 : 0; }
std::uint64_t word(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint64_t word(Opponent v) { return static_cast<std::uint64_t>(v); }
std::uint64_t word(Control v) { return static_cast<std::uint64_t>(v); }
std::uint64_t word(const std::optional<int>& v) { return v ? word(*v) : ~std::uint64_t{0}; }
// A name by its characters, which stay the same from build to build where an address would not.
std::uint64_t word(std::string_view name) {
  std::uint64_t w = 0;
  for (char c : name) w = w * 131 + static_cast<unsigned char>(c);
  return w;
}
template <std::size_t N>
std::uint64_t word(const std::array<bool, N>& flags) {
  static_assert(N <= 64);
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < N; ++k) bits |= word(flags[k]) << k;
  return bits;
}

template <typename Visit>
void game_fields(const GameState& s, Visit&& v) {
  v("current", word(s.current));
  v("width", word(s.width));
  v("height", word(s.height));
  v("opponent", word(s.opponent));
  v("frame_menu_1", word(s.frame_menu_1));
  v("chousen_character_first", word(s.chousen_character_first));
  v("chousen_character_second", word(s.chousen_character_second));
  v("number_of_character", word(s.number_of_character));
  v("turn_for_width_and_height", word(s.turn_for_width_and_height));
  v("running", word(s.running));
  v("onetime", word(s.onetime));
  v("input.keys", word(s.input.keys));
  v("input.button_held", word(s.input.button_held));
  v("input.button_pressed", word(s.input.button_pressed));
  v("input.pointer_x", word(s.input.pointer_x));
  v("input.pointer_y", word(s.input.pointer_y));
  v("input.close_requested", word(s.input.close_requested));
  v("input.key_pressed", word(s.input.key_pressed));
  v("input.focus_lost", word(s.input.focus_lost));
  v("input.seat_emptied", word(s.input.seat_emptied));
  v("input.seat_filled", word(s.input.seat_filled));
  const SoundCues& cues = s.sound_cues;
  v("sound_cues.started", word(static_cast<int>(cues.started.size())));
  for (std::string_view name : cues.started) v("sound_cues.started[]", word(name));
  v("sound_cues.music", cues.music ? word(*cues.music) : ~std::uint64_t{0});
  v("sound_cues.attacking[0]", word(cues.attacking()[0]));
  v("sound_cues.attacking[1]", word(cues.attacking()[1]));
  v("sound_cues.ticks_decided", word(cues.ticks_decided()));
  v("sound_cues.hovered", word(cues.hovered()));
  v("sound_cues.hover_seen", word(cues.hover_seen()));
  v("audio.muted", word(s.audio.muted));
  v("mute_key_held", word(s.mute_key_held));
  v("highlight", word(s.highlight));
  v("highlight_screen", word(s.highlight_screen));
  v("keys_place_arrow", word(s.keys_place_arrow));
  v("keys_before", word(s.keys_before));
  v("pointer_x_before", word(s.pointer_x_before));
  v("pointer_y_before", word(s.pointer_y_before));
  v("paused", word(s.paused));
  v("showing_controls", word(s.showing_controls));
  v("pause_entry", word(s.pause_entry));
  v("waiting_for_pad", word(s.waiting_for_pad));
  v("fight_ticks", word(s.fight_ticks));
}

template <typename Visit>
void fighter_fields(const FighterSnapshot& f, std::string_view who, Visit&& v) {
  const std::string p(who);
  const FighterState& s = f.rules;
  v(p + "kind", f.kind != nullptr ? word(std::string_view(f.kind->name)) : 0);
  v(p + "control", word(s.control));
  v(p + "press", word(s.press));
  v(p + "a", word(s.a));
  v(p + "aa", word(s.aa));
  v(p + "x", word(s.x));
  v(p + "dno", word(s.dno));
  v(p + "y", word(s.y));
  v(p + "speed", word(s.speed));
  v(p + "speedD", word(s.speedD));
  v(p + "right", word(s.right));
  v(p + "move", word(s.move));
  v(p + "hit", word(s.hit));
  v(p + "cadr", word(s.cadr));
  v(p + "cadr_jump", word(s.cadr_jump));
  v(p + "health", word(s.health));
  v(p + "damage", word(s.damage));
  v(p + "heart.x", word(s.heart_position.x));
  v(p + "heart.y", word(s.heart_position.y));
  v(p + "xp", word(s.xp));
  v(p + "yp", word(s.yp));
  v(p + "width", word(s.width));
  v(p + "frame", word(s.frame));
  v(p + "shot", word(s.shot));
  const FrameCounters& c = f.frames;
  for (auto [name, value] : {std::pair{"n", c.n},
                             {"nr", c.nr},
                             {"nl", c.nl},
                             {"nmr", c.nmr},
                             {"nml", c.nml},
                             {"npr", c.npr},
                             {"npl", c.npl},
                             {"njp", c.njp},
                             {"njpl", c.njpl}})
    v(p + "frames." + name, word(value));
}

template <typename Visit>
void all_fields(const Snapshot& s, Visit&& v) {
  game_fields(s.game, v);
  v("random.state", s.random.state);
  v("random.increment", s.random.increment);
  v("fight", word(s.fight.has_value()));
  if (!s.fight) return;
  fighter_fields(s.fight->one, "p1.", v);
  fighter_fields(s.fight->two, "p2.", v);
  v("camera.bg_x", word(s.fight->camera.bg_x));
  v("camera.bg_xleft", word(s.fight->camera.bg_xleft));
  v("camera.bg_xright", word(s.fight->camera.bg_xright));
}

struct Field {
  std::string name;
  std::uint64_t value;
};

std::vector<Field> listed(const Snapshot& s) {
  std::vector<Field> fields;
  all_fields(s, [&](std::string name, std::uint64_t value) { fields.push_back({std::move(name), value}); });
  return fields;
}

}  // namespace

// FNV-1a over the fields' words, byte by byte, least significant first: the same on every machine.
std::uint64_t checksum(const Snapshot& s) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  all_fields(s, [&](std::string_view, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash ^= (value >> (8 * i)) & 0xFFU;
      hash *= 0x100000001b3ULL;
    }
  });
  return hash;
}

std::string checksum_hex(std::uint64_t checksum) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checksum));
  return text;
}

std::string first_difference(const Snapshot& a, const Snapshot& b) {
  const std::vector<Field> left = listed(a), right = listed(b);
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    if (left[i].name != right[i].name) return "fields " + left[i].name + " vs " + right[i].name;
    if (left[i].value != right[i].value)
      return left[i].name + ": " + std::to_string(static_cast<std::int64_t>(left[i].value)) + " vs " +
             std::to_string(static_cast<std::int64_t>(right[i].value));
  }
  if (left.size() != right.size()) return "one snapshot has more fields";
  return {};
}

}  // namespace brakmor
