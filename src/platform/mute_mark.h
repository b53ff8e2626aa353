#pragma once

#include "platform/picture.h"

namespace brakmor {

// The muted-speaker mark: a speaker's box and cone, crossed out in red, on a dark rounded backing so
// that it reads over any background. Drawn by code, smoothed at its edges.
inline constexpr int kMuteMarkWidth = 40;
inline constexpr int kMuteMarkHeight = 32;
Picture mute_mark_picture();

}  // namespace brakmor
