#pragma once
#include "art/fighter_look.h"

namespace brakmor::art {

// The placed skeleton of frame `index` of a pose's block, the block being one looping cycle.
Skeleton frame_skeleton(const FighterArt& art, Pose pose, int index);

// The finished frame, sized as the kind's gallery frames.
Canvas render_frame(const FighterArt& art, Pose pose, int index);

}  // namespace brakmor::art
