#pragma once
#include <optional>

#include "common/state_fields.h"
#include "roster/roster.h"

namespace brakmor {

// The point an opponent's strike must reach. y is real: a jump moves in half pixels.
struct HeartPoint {
  int x = 0;
  double y = 0;
};

// Where a fighter's four inputs come from.
enum class Control { PlayerOne, Computer, SecondPlayer };

// Everything a fighter's rules read and write from tick to tick, as plain values: a copy of it (with the
// frame counters) is a snapshot of the fighter.
struct FighterState {
  Control control = Control::PlayerOne;
  int press = 0;
  int a = 6;
  int aa = 6;
  int x = 0;
  int dno = 0;
  double y = 0;
  int speed = 0;
  double speedD = 0;
  bool right = true;
  bool move = false;
  bool hit = false;
  int cadr = 0;
  int cadr_jump = 0;
  int health = 100;
  int damage = 0;
  HeartPoint heart_position;
  int xp = 0;
  double yp = 0;
  int width = 0;
  int frame = 0;
  std::optional<int> shot;  // Glaid only

  bool is_II() const { return control == Control::Computer; }
  bool is_sec_player() const { return control == Control::SecondPlayer; }
};

// The frame selector's counters, one per cycle.
struct FrameCounters {
  int n = 0;
  int nr = 0, nl = 0, nmr = 0, nml = 0, npr = 0, npl = 0, njp = 0, njpl = 0;
};

template <typename Self, typename Visit>
requires StateOf<Self, HeartPoint>
void for_each_field(Self& s, Visit&& v) {
  auto& [x, y] = s;
  v("x", x);
  v("y", y);
}

template <typename Self, typename Visit>
requires StateOf<Self, FighterState>
void for_each_field(Self& s, Visit&& v) {
  auto& [control, press, a, aa, x, dno, y, speed, speedD, right, move, hit, cadr, cadr_jump, health, damage,
         heart_position, xp, yp, width, frame, shot] = s;
  v("control", control);
  v("press", press);
  v("a", a);
  v("aa", aa);
  v("x", x);
  v("dno", dno);
  v("y", y);
  v("speed", speed);
  v("speedD", speedD);
  v("right", right);
  v("move", move);
  v("hit", hit);
  v("cadr", cadr);
  v("cadr_jump", cadr_jump);
  v("health", health);
  v("damage", damage);
  v("heart", heart_position);
  v("xp", xp);
  v("yp", yp);
  v("width", width);
  v("frame", frame);
  v("shot", shot);
}

template <typename Self, typename Visit>
requires StateOf<Self, FrameCounters>
void for_each_field(Self& s, Visit&& v) {
  auto& [n, nr, nl, nmr, nml, npr, npl, njp, njpl] = s;
  v("n", n);
  v("nr", nr);
  v("nl", nl);
  v("nmr", nmr);
  v("nml", nml);
  v("npr", npr);
  v("npl", npl);
  v("njp", njp);
  v("njpl", njpl);
}

}  // namespace brakmor
