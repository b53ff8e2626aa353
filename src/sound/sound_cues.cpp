#include "sound/sound_cues.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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
const AttackSounds& attack_sounds(const FighterKind& kind) {
  const int index = roster_index(kind);
  if (index < 0) throw std::logic_error("fighter kind " + std::string(kind.name) + " is not in the roster");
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

void SoundCues::fight_tick(const FightTickReport& tick) {
  if (tick.motion == FightMotion::StoodStill) {
    attacking_ = {};
  } else {
    moved(tick.before, tick.moved);
    if (tick.motion == FightMotion::Fought) hits_resolved(tick.before, tick.after_hits);
  }
  if (tick.decided) fight_decided_since(tick.decided_before);
}

void SoundCues::moved(const FighterMoments& before, const FighterMoments& now) {
  fighter_moved(0, before[0], now[0]);
  fighter_moved(1, before[1], now[1]);
}

void SoundCues::fighter_moved(int side, const FighterMoment& before, const FighterMoment& now) {
  if (!before.moves) {
    attacking_[side] = false;
    return;
  }
  if (before.on_ground && !now.on_ground) start("jump");
  if (!before.on_ground && now.on_ground) start("land");

  // A held attack is heard once, on its first tick, whatever its strike rhythm.
  if (now.attacking && !attacking_[side]) {
    const AttackSounds& sounds = attack_sounds(*now.kind);
    const std::string_view sound = now.on_ground ? sounds.ground : sounds.air;
    if (!sound.empty()) start(sound);
  }
  // A new bullet leaves the gun on an air-attack tick that finds the last one's flight over.
  if (now.attacking && !now.on_ground && now.kind->shot && before.shot == 0) start("shot_glaid");
  attacking_[side] = now.attacking;
}

void SoundCues::hits_resolved(const FighterMoments& before, const FighterMoments& now) {
  // Player one's strike counts first, as the fight resolves it.
  for (std::size_t side : {1u, 0u})
    if (now[side].health < before[side].health) start(now[side].health <= 0 ? "hit_final" : "hit");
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
