#pragma once
#include "fighter/gallery_layout.h"

namespace brakmor {

// Glaid keeps its air attack before its ground attack.
inline constexpr GalleryLayout GalleryGlaid{
    "Glaid", 400, 400,
    {{{Pose::Idle, 11}, {Pose::Walk, 7}, {Pose::Jump, 1}, {Pose::AirAttack, 10}, {Pose::GroundAttack, 10}}}};

}  // namespace brakmor
