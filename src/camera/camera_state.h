#pragma once
#include "common/state_fields.h"

namespace brakmor {

// Where the arena stands: its left edge, and the bounds player one can scroll it between.
struct CameraState {
  int bg_x = -1200;
  int bg_xleft = 0;
  int bg_xright = -2000;
};

template <typename Self, typename Visit>
requires StateOf<Self, CameraState>
void for_each_field(Self& s, Visit&& v) {
  auto& [bg_x, bg_xleft, bg_xright] = s;
  v("bg_x", bg_x);
  v("bg_xleft", bg_xleft);
  v("bg_xright", bg_xright);
}

}  // namespace brakmor
