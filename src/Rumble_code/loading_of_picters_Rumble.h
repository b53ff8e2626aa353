/*
 * Gives Rumble's picture size and its number of pictures per pose, in gallery order.
 */
#pragma once
#include "fighter/gallery_layout.h"

namespace brakmor {

// Order and counts must agree with the frame cycles: two blocks of 14 and two of 8 put the jump at
// 44.
inline constexpr GalleryLayout GaleryRumble{
    "Rumble", 250, 300,
    {{{Pose::Idle, 14}, {Pose::Walk, 8}, {Pose::Jump, 1}, {Pose::GroundAttack, 6}, {Pose::AirAttack, 8}}}};

}  // namespace brakmor
