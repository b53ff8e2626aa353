#pragma once

namespace brakmor {

// Where the arena stands: its left edge, and the bounds player one can scroll it between.
struct CameraState {
  int bg_x = -1200;
  int bg_xleft = 0;
  int bg_xright = -2000;
};

}  // namespace brakmor
