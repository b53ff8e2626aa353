#pragma once
#include <cairo.h>

namespace brakmor::art {

// Glaid's rifle in its own 286 × 60 box, pointing right: stock at x 0, muzzle at x 286,
// pistol grip near x 60, front grip near x 105, bore line at y 22.
inline constexpr double RifleWidth = 286, RifleHeight = 60;
inline constexpr double RifleGripX = 62, RifleGripY = 44, RifleFrontX = 112, RifleFrontY = 36;
inline constexpr double RifleBoreY = 22;
void draw_rifle(cairo_t* cr);

// A short-lived muzzle flash centred on the origin, pointing right, `size` long at full strength.
inline constexpr double MuzzleFlashSize = 40;
void draw_muzzle_flash(cairo_t* cr, double size);

}  // namespace brakmor::art
