#pragma once
#include <string>

namespace brakmor::art {

class Canvas;

// Writes the canvas as an ICO with one 32-bit BMP entry, the kind SDL_image can read.
void save_ico(const Canvas& canvas, const std::string& path);

}  // namespace brakmor::art
