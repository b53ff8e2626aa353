#pragma once
#include <string>

#include "art/canvas.h"
#include "fighter/gallery_layout.h"

namespace brakmor::art {

// Writes, for looking at, one sheet per fighter kind (every frame in a grid, a row per pose, the
// file number over each frame; each frame that can be on screen on a strike tick is framed in red with the
// strike points that land on it then drawn as targets) and one sheet of the other pictures.
void write_contact_sheets(const std::string& dir);

// The file a kind's sheet is written to, under the sheets' folder.
std::string sheet_file(const GalleryLayout& layout);

// Where a kind's sheet draws one right-facing picture of a block: the picture's top-left corner.
struct SheetCell {
  int x, y;
};
SheetCell sheet_cell(const GalleryLayout& layout, Pose pose, int picture);

// The marks: the frame round a picture on screen on a strike tick, and the strike point's target where it
// lands facing right and where a left-facing strike lands before the mirror.
inline constexpr Rgb StrikeFrameColour{0.85, 0.05, 0.05};
inline constexpr Rgb RightStrikeColour{0.1, 0.95, 0.2};
inline constexpr Rgb LeftStrikeColour{0.1, 0.45, 1.0};

}  // namespace brakmor::art
