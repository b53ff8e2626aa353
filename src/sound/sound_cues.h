#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "common/state_fields.h"
#include "fight/fight_step.h"

namespace brakmor {

// The moments of play that make a sound, gathered by the screens on each tick: the effects started on
// this tick (by the names of kEffectNames) and the music that should be playing. The rules only list
// them; whoever runs the loop plays or records them after the tick.
class SoundCues {
 public:
  void begin_tick();
  void start(std::string_view effect) { started.push_back(effect); }

  // The fight screen: a new fight, then each tick's rules as they reported themselves.
  void new_fight();
  void fight_tick(const FightTickReport& tick);
  // A match put a fighter down outside the fight's own strikes (its clock ran out): heard as a knockout.
  void counted_out() { fight_decided_since(false); }

  // The main menu: the item under the pointer this tick, or -1.
  void pointer_on_item(int item);

  std::vector<std::string_view> started;
  std::optional<std::string_view> music;

  // What the cues remember from one tick to the next, for the game's snapshots and checksum.
  const std::array<bool, 2>& attacking() const { return attacking_; }
  int ticks_decided() const { return ticks_decided_; }
  int hovered() const { return hovered_; }
  bool hover_seen() const { return hover_seen_; }

  template <typename Self, typename Visit>
  requires StateOf<Self, SoundCues>
  friend void for_each_field(Self& s, Visit&& v) {
    auto& [started, music, attacking, ticks_decided, hovered, hover_seen] = s;
    v("started", started);
    v("music", music);
    v("attacking[0]", attacking[0]);
    v("attacking[1]", attacking[1]);
    v("ticks_decided", ticks_decided);
    v("hovered", hovered);
    v("hover_seen", hover_seen);
  }

 private:
  void moved(const FighterMoments& before, const FighterMoments& now);
  void fighter_moved(int side, const FighterMoment& before, const FighterMoment& now);
  void hits_resolved(const FighterMoments& before, const FighterMoments& now);
  void fight_decided_since(bool decided_before);

  std::array<bool, 2> attacking_{};  // player one's fighter, then the opponent
  int ticks_decided_ = -1;           // ticks since the fight was decided; -1 while it runs
  int hovered_ = -1;
  bool hover_seen_ = false;
};

}  // namespace brakmor
