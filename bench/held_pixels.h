#pragma once
#include <cstdint>

#include "fighter_drawing/gallery.h"
#include "igra/game.h"

namespace brakmor::bench {

// Bytes of pixels (w x h x 4) of every picture the game keeps, by where it is kept.
struct HeldPixels {
  std::uint64_t galleries = 0;
  std::uint64_t backgrounds = 0;
  std::uint64_t interface = 0;  // the bar under player one, arrows, icon, the hit picture
  std::uint64_t total() const { return galleries + backgrounds + interface; }
};

std::uint64_t pixel_bytes(const Picture& picture);
std::uint64_t pixel_bytes(const Gallery& gallery);
// `game` must have a fight started, so that its hit picture is loaded.
HeldPixels held_pixels(const Galleries& galleries, const Game& game);

}  // namespace brakmor::bench
