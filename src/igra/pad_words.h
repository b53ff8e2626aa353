#pragma once

namespace brakmor {

// What a pad's buttons do (see pads/pad_layout.cpp), in lines short enough for the smallest window:
// the pause's Controls page and the settings' Controls page show them.
inline constexpr const char* kPadLines[] = {
    "Pads: the first is player one, the second",
    "the second player. D-pad or left stick walks,",
    "up or B jumps, A or X attacks, Start pauses.",
};

}  // namespace brakmor
