// The checksum hashes the state structs' field lists (for_each_field) and the synctest names the first
// field that differs.
#include "igra/snapshot_fields.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "fighter/fighter_kind.h"

namespace brakmor {

namespace {

// Every field becomes one 64-bit word before it is hashed: ints widened, reals by their bits.
std::uint64_t word(int v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(v)); }
std::uint64_t word(bool v) { return v ? 1 : 0; }
std::uint64_t word(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint64_t word(Opponent v) { return static_cast<std::uint64_t>(v); }
std::uint64_t word(Control v) { return static_cast<std::uint64_t>(v); }
std::uint64_t word(ComputerStrength v) { return static_cast<std::uint64_t>(v); }
std::uint64_t word(RoundOutcome v) { return static_cast<std::uint64_t>(v); }
std::uint64_t word(OnlinePage v) { return static_cast<std::uint64_t>(v); }
std::uint64_t word(OnlineAsk v) { return static_cast<std::uint64_t>(v); }
std::uint64_t word(DummyMode v) { return static_cast<std::uint64_t>(v); }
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

// The words one field hashes as: most one, a list its length and then each entry.
template <typename Emit>
void emit(const std::string& name, const std::vector<std::string_view>& names, Emit& out) {
  out(name, word(static_cast<int>(names.size())));
  for (std::string_view n : names) out(name + "[]", word(n));
}
template <typename Emit>
void emit(const std::string& name, const std::optional<std::string_view>& v, Emit& out) {
  out(name, v ? word(*v) : ~std::uint64_t{0});
}
template <typename Emit>
void emit(const std::string& name, const FighterKind* kind, Emit& out) {
  out(name, kind != nullptr ? word(std::string_view(kind->name)) : 0);
}
template <typename Emit>
void emit(const std::string& name, const std::optional<FightSnapshot>& fight, Emit& out) {
  out(name, word(fight.has_value()));
}
// A part added later counts only while it is there, so that runs which never have it keep their checksums.
template <typename Emit>
void emit(const std::string& name, const std::optional<ReplaysState>& part, Emit& out) {
  if (part) out(name, word(true));
}
template <typename Emit>
void emit(const std::string& name, const std::optional<SettingsPagesState>& part, Emit& out) {
  if (part) out(name, word(true));
}
template <typename Emit>
void emit(const std::string& name, const std::optional<OnlineMenuState>& part, Emit& out) {
  if (part) out(name, word(true));
}
template <typename Emit>
void emit(const std::string& name, const std::optional<TrainingScreenState>& part, Emit& out) {
  if (part) out(name, word(true));
}
// A recording: its length, then each tick's input.
template <typename Emit>
void emit(const std::string& name, const std::vector<FightInput>& inputs, Emit& out) {
  out(name, word(static_cast<int>(inputs.size())));
  for (FightInput in : inputs) out(name + "[]", static_cast<std::uint64_t>(in));
}
template <typename Emit>
void emit(const std::string& name, std::uint64_t v, Emit& out) {
  out(name, v);
}
template <typename Emit, typename T>
requires requires(const T& v) { word(v); }
void emit(const std::string& name, const T& v, Emit& out) { out(name, word(v)); }

template <typename Emit>
void all_fields(const Snapshot& s, Emit&& out) {
  for_each_rule_field(s, [&](const std::string& name, const auto& field) { emit(name, field, out); });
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
    if (left[i].name != right[i].name) {
      // A part there in one snapshot only (the Replays screen's) is named as the field that differs.
      const auto value = [](const Field& f) { return std::to_string(static_cast<std::int64_t>(f.value)); };
      const bool right_lacks = std::none_of(right.begin() + static_cast<std::ptrdiff_t>(i), right.end(),
                                            [&](const Field& f) { return f.name == left[i].name; });
      if (right_lacks) return left[i].name + ": " + value(left[i]) + " vs none";
      const bool left_lacks = std::none_of(left.begin() + static_cast<std::ptrdiff_t>(i), left.end(),
                                           [&](const Field& f) { return f.name == right[i].name; });
      if (left_lacks) return right[i].name + ": none vs " + value(right[i]);
      return "fields " + left[i].name + " vs " + right[i].name;
    }
    if (left[i].value != right[i].value)
      return left[i].name + ": " + std::to_string(static_cast<std::int64_t>(left[i].value)) + " vs " +
             std::to_string(static_cast<std::int64_t>(right[i].value));
  }
  if (left.size() != right.size()) return "one snapshot has more fields";
  return {};
}

}  // namespace brakmor
