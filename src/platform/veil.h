#pragma once
#include <cstdint>

#include "platform/picture.h"

namespace brakmor {

// A sheet of black, see-through by `opacity` (0 clear .. 255 black), that dims what it is drawn over.
Picture veil_picture(int width, int height, std::uint8_t opacity);

// A sheet of one colour, for the small bars of a graph.
Picture colour_picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace brakmor
