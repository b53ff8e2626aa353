#pragma once
#include <optional>

namespace brakmor {

// Roster indices of the selection screen.
inline constexpr int kRosterRumble = 0;
inline constexpr int kRosterRak = 1;
inline constexpr int kRosterGlaid = 2;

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

}  // namespace brakmor
