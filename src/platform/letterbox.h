#pragma once

namespace brakmor {

struct Area {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Where the game's picture lands in an output of another size: as large as fits with its aspect kept,
// centred, the rest left black.
Area letterbox(int game_w, int game_h, int out_w, int out_h);

// A point of the output back in the game's coordinates, so a control is clicked where it is seen.
// Points on the black bars land outside the game's picture.
void to_game(const Area& shown, int game_w, int game_h, int& x, int& y);

// The largest size with the game's aspect that fits in `room` (the size itself when it already fits).
Area fit_within(int game_w, int game_h, int room_w, int room_h);

}  // namespace brakmor
