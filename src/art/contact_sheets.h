#pragma once
#include <string>

namespace brakmor::art {

// Writes, for looking at, one sheet per fighter kind (every frame in a grid, a row per pose, the
// file number over each frame; each frame the game shows on a strike tick is framed in red with its strike
// point drawn on it) and one sheet of the other pictures.
void write_contact_sheets(const std::string& dir);

}  // namespace brakmor::art
