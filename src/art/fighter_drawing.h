#pragma once
#include "art/fighter_look.h"

namespace brakmor::art {

// Draws one placed skeleton with its look, facing right, onto a transparent canvas.
void draw_fighter(const Canvas& c, const Look& look, const Skeleton& s);

// Where the rifle sits in a frame: its grip point and tilt (degrees, clockwise = muzzle down).
struct RiflePlacement {
  Point grip;
  double tilt;
};
RiflePlacement rifle_in_hands(const Skeleton& s);
// The frame position of a point given in the rifle picture's own pixels.
Point rifle_point(const RiflePlacement& r, Point local);

}  // namespace brakmor::art
