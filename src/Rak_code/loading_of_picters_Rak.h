/*
 * Gives Rak's picture size and its number of pictures per pose, in gallery order.
 */
#pragma once
#include "fighter/gallery_layout.h"

namespace brakmor {

// Order and counts must agree with the frame cycles: 14 idle pictures for each side put walking at
// 28.
inline constexpr GalleryLayout GalleryRak{
    "Rak", 400, 400,
    {{{Pose::Idle, 14}, {Pose::Walk, 7}, {Pose::Jump, 1}, {Pose::GroundAttack, 10}, {Pose::AirAttack, 9}}}};

}  // namespace brakmor
