#pragma once
#include <string>
#include <vector>

namespace brakmor::art {

// Every picture file the game reads, relative to the pictures folder.
std::vector<std::string> picture_files();

// Draws and writes every picture under `dir` (folders are made as needed). Deterministic.
void write_all_pictures(const std::string& dir);

// Writes one contact sheet per fighter kind (every frame in a grid) plus one of the small pictures.
void write_contact_sheets(const std::string& dir);

}  // namespace brakmor::art
