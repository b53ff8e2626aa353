#pragma once
#include <string>

namespace brakmor::art {

// Draws and writes every picture the game reads under `dir` (folders are made as needed).
// The same bytes every run.
void write_all_pictures(const std::string& dir);

}  // namespace brakmor::art
