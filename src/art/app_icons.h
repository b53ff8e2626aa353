#pragma once
#include <span>
#include <string>

namespace brakmor::art {

// The sizes of the desktop icon, in pixels (the hicolor theme's usual ones).
std::span<const int> app_icon_sizes();

// Draws the desktop icon, the design of cop.ico, under `dir` as the hicolor theme lays it out:
// hicolor/NxN/apps/brakmor.png at each size and hicolor/scalable/apps/brakmor.svg.
void write_app_icons(const std::string& dir);

}  // namespace brakmor::art
