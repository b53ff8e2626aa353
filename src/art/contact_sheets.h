#pragma once
#include <string>

namespace brakmor::art {

// Writes, for looking at, one sheet per fighter kind (every frame in a grid, a row per pose, the
// file number over each frame) and one sheet of the other pictures.
void write_contact_sheets(const std::string& dir);

}  // namespace brakmor::art
