#pragma once

#include "common/output.h"
#include "fighter/tick_events.h"

namespace brakmor {

class Fighter;

// Decides, once per tick while both fighters are alive, whose strike reaches the other's heart.
class Fight {
 public:
  Fight(Fighter& fighter1, Fighter& fighter2, int width, Output& output);

  static bool is_colliding(double x1, double x2, double y1, double y2, double step);
  // A landed strike shows the hit flash: recorded in `events`, drawn by whoever draws the tick.
  void fighting(TickEvents& events);

  int width;
  Fighter& fighter1;
  Fighter& fighter2;

 private:
  void write_healths();
  Output& output_;
};

}  // namespace brakmor
