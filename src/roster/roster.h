#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/loading_of_picters_Rumble.h"
#include "fighter/gallery_layout.h"

namespace brakmor {

// The rules of each kind, in its own folder (fighter_kind.h); named here without their definition, so the
// roster is plain data every layer can read.
struct FighterKind;
extern const FighterKind Rumble;
extern const FighterKind Rak;
extern const FighterKind Glaid;

// What the selection screen shows of a kind: its right-facing idle frames, ending at y 500 under its name.
struct RosterPreview {
  int frames;
  int y;
};

// The effects a kind's attack starts on its first tick, by sound name; empty: none (Glaid's air attack is
// heard by its shots).
struct AttackSounds {
  std::string_view ground;
  std::string_view air;
};

// One fighter kind: everything the game, the pictures and the sounds know of it.
struct RosterEntry {
  std::string_view name;  // on the selection screen, in replays and after --fight; the kind's own name
  const FighterKind* kind;
  const GalleryLayout* layout;
  bool with_rifle_and_bullet;  // its gallery also carries rifle.png and bullet.png
  int gallery_rank;            // its gallery's place in the start-up loading order
  AttackSounds sounds;
  RosterPreview preview;
};

// The roster: its order is the selection screen's, and a kind's place in it is its roster index in
// replays, in the online protocol and in the game's state.
inline constexpr RosterEntry kRoster[] = {
    {"Rumble", &Rumble, &GaleryRumble, false, 2, {"attack_rumble", "attack_rumble"}, {14, 200}},
    {"Rak", &Rak, &GalleryRak, false, 0, {"attack_rak", "attack_rak"}, {14, 100}},
    {"Glaid", &Glaid, &GalleryGlaid, true, 1, {"attack_glaid", ""}, {11, 100}},
};
inline constexpr int kRosterSize = static_cast<int>(std::size(kRoster));

// Roster indices the game starts with.
inline constexpr int kRosterRumble = 0;
inline constexpr int kRosterRak = 1;
inline constexpr int kRosterGlaid = 2;

// The roster indices in their galleries' loading order.
consteval std::array<int, kRosterSize> roster_in_gallery_order() {
  std::array<int, kRosterSize> order{};
  for (int i = 0; i < kRosterSize; ++i) order.at(static_cast<std::size_t>(kRoster[i].gallery_rank)) = i;
  return order;
}

namespace roster_checks {
consteval bool ranks_are_a_permutation() {
  std::array<int, kRosterSize> seen{};
  for (const RosterEntry& e : kRoster) {
    if (e.gallery_rank < 0 || e.gallery_rank >= kRosterSize) return false;
    ++seen.at(static_cast<std::size_t>(e.gallery_rank));
  }
  return std::ranges::all_of(seen, [](int n) { return n == 1; });
}
consteval bool names_are_unique() {
  for (int i = 0; i < kRosterSize; ++i)
    for (int j = i + 1; j < kRosterSize; ++j)
      if (kRoster[i].name == kRoster[j].name) return false;
  return true;
}
}  // namespace roster_checks
static_assert(roster_checks::ranks_are_a_permutation(), "each kind needs its own gallery_rank, 0 .. kinds - 1");
static_assert(roster_checks::names_are_unique(), "two kinds share a name");
static_assert(kRoster[kRosterRumble].name == "Rumble" && kRoster[kRosterRak].name == "Rak" &&
              kRoster[kRosterGlaid].name == "Glaid");

// The kind at a roster index; nullptr when the index is outside the roster.
constexpr const RosterEntry* roster_entry(int index) {
  return index >= 0 && index < kRosterSize ? &kRoster[index] : nullptr;
}
// The roster index of the kind named so, or -1.
constexpr int roster_index(std::string_view name) {
  for (int i = 0; i < kRosterSize; ++i)
    if (kRoster[i].name == name) return i;
  return -1;
}
// The roster index of a kind's rules, or -1.
constexpr int roster_index(const FighterKind& kind) {
  for (int i = 0; i < kRosterSize; ++i)
    if (kRoster[i].kind == &kind) return i;
  return -1;
}

}  // namespace brakmor
