#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "common/state_fields.h"

namespace brakmor {

class Fighter;

// The moments of play that make a sound, gathered by the screens on each tick: the effects started on
// this tick (by the names of kEffectNames) and the music that should be playing. The rules only list
// them; whoever runs the loop plays or records them after the tick.
class SoundCues {
 public:
  // What a fighter was before this tick's move, to tell what the move did.
  struct Before {
    bool on_ground;
    bool moves;  // alive, or still in the air: its move runs
    int health;
    std::optional<int> shot;
  };

  void begin_tick();
  void start(std::string_view effect) { started.push_back(effect); }

  // The fight screen, around each tick's moves; `me` is player one's fighter.
  void new_fight();
  static Before before(const Fighter& f);
  void moved(const Before& me_before, const Before& him_before, const Fighter& me, const Fighter& him);
  void stood_still();
  void hits_resolved(const Before& me_before, const Before& him_before, const Fighter& me, const Fighter& him);
  void fight_decided_since(bool decided_before);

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
  void fighter_moved(int side, const Before& before, const Fighter& f);

  std::array<bool, 2> attacking_{};  // player one's fighter, then the opponent
  int ticks_decided_ = -1;           // ticks since the fight was decided; -1 while it runs
  int hovered_ = -1;
  bool hover_seen_ = false;
};

}  // namespace brakmor
