/*
 * Declares Rak's frame-cycle table, which its fighter record takes in.
 */
#pragma once
#include "fighter/frame_cycles.h"

namespace brakmor {

extern const FrameCycles ChoiceOfCadresRak;

}  // namespace brakmor
