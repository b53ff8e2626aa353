#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace brakmor {

Area letterbox(int game_w, int game_h, int out_w, int out_h) {
  if (game_w <= 0 || game_h <= 0 || out_w <= 0 || out_h <= 0) return {};
  Area a;
  // Compared in whole numbers: the side that limits decides, the other follows the aspect.
  if (static_cast<long long>(out_w) * game_h <= static_cast<long long>(out_h) * game_w) {
    a.w = out_w;
    a.h = static_cast<int>(std::lround(static_cast<double>(out_w) * game_h / game_w));
  } else {
    a.h = out_h;
    a.w = static_cast<int>(std::lround(static_cast<double>(out_h) * game_w / game_h));
  }
  a.w = std::clamp(a.w, 1, out_w);
  a.h = std::clamp(a.h, 1, out_h);
  a.x = (out_w - a.w) / 2;
  a.y = (out_h - a.h) / 2;
  return a;
}

void to_game(const Area& shown, int game_w, int game_h, int& x, int& y) {
  if (shown.w <= 0 || shown.h <= 0) return;
  // The centre of the output pixel, taken back to the game's pixel it shows.
  x = static_cast<int>(std::floor((x - shown.x + 0.5) * game_w / shown.w));
  y = static_cast<int>(std::floor((y - shown.y + 0.5) * game_h / shown.h));
}

Area fit_within(int game_w, int game_h, int room_w, int room_h) {
  if (game_w <= room_w && game_h <= room_h) return {0, 0, game_w, game_h};
  Area a = letterbox(game_w, game_h, room_w, room_h);
  a.x = a.y = 0;
  return a;
}

}  // namespace brakmor
