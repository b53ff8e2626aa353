#include "sound/sound_cues.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"
#include "roster/roster.h"
#include "sound/sound_names.h"

namespace brakmor {

namespace {

// A little after the knockout's sting, the winner's phrase.
constexpr int kWinnerPhraseDelay = 24;

// Every kind's attack sounds are effects the game has: a kind cannot sound like another by mistake.
constexpr bool is_effect(std::string_view name) {
  return name.empty() || std::ranges::find(kEffectNames, name) != std::end(kEffectNames);
}
static_assert(std::ranges::all_of(kRoster,
                                  [](const RosterEntry& e) {
                                    return is_effect(e.sounds.ground) && is_effect(e.sounds.air);
                                  }),
              "a kind's attack sound is not in kEffectNames");

// Every fighter is built from a roster entry, so its kind is always there.
const AttackSounds& attack_sounds(const Fighter& f) {
  const int index = roster_index(f.kind);
  if (index < 0) throw std::logic_error("fighter kind " + std::string(f.kind.name) + " is not in the roster");
  return kRoster[index].sounds;
}

}  // namespace

void SoundCues::begin_tick() {
  started.clear();
  // The pointer left the menu (another screen ran): the next arrival on an item is heard again.
  if (!hover_seen_) hovered_ = -1;
  hover_seen_ = false;
}

void SoundCues::new_fight() {
  attacking_ = {};
  ticks_decided_ = -1;
}

SoundCues::Before SoundCues::before(const Fighter& f) {
  const bool on_ground = !(f.y < f.dno);
  return {on_ground, f.health > 0 || !on_ground, f.health, f.shot};
}

void SoundCues::moved(const Before& me_before, const Before& him_before, const Fighter& me, const Fighter& him) {
  fighter_moved(0, me_before, me);
  fighter_moved(1, him_before, him);
}

void SoundCues::stood_still() { attacking_ = {}; }

void SoundCues::fighter_moved(int side, const Before& before, const Fighter& f) {
  if (!before.moves) {
    attacking_[side] = false;
    return;
  }
  const bool on_ground = !(f.y < f.dno);
  if (before.on_ground && !on_ground) start("jump");
  if (!before.on_ground && on_ground) start("land");

  // A held attack is heard once, on its first tick, whatever its strike rhythm.
  const bool attacking = f.inputs().attack;
  if (attacking && !attacking_[side]) {
    const AttackSounds& sounds = attack_sounds(f);
    const std::string_view sound = on_ground ? sounds.ground : sounds.air;
    if (!sound.empty()) start(sound);
  }
  // A new bullet leaves the gun on an air-attack tick that finds the last one's flight over.
  if (attacking && !on_ground && f.kind.shot && before.shot == 0) start("shot_glaid");
  attacking_[side] = attacking;
}

void SoundCues::hits_resolved(const Before& me_before, const Before& him_before, const Fighter& me,
                              const Fighter& him) {
  // Player one's strike counts first, as the fight resolves it.
  for (const auto& [was, now] : {std::pair{&him_before, &him}, std::pair{&me_before, &me}})
    if (now->health < was->health) start(now->health <= 0 ? "hit_final" : "hit");
}

void SoundCues::fight_decided_since(bool decided_before) {
  if (!decided_before) {
    start("knockout");
    ticks_decided_ = 0;
  } else if (++ticks_decided_ == kWinnerPhraseDelay) {
    start("winner");
  }
}

void SoundCues::pointer_on_item(int item) {
  hover_seen_ = true;
  if (item >= 0 && item != hovered_) start("menu_hover");
  hovered_ = item;
}

}  // namespace brakmor
