/*
 * Adds up the pixel memory of the pictures a game holds, from single pictures through galleries to
 * the three totals. The sums come from widths and heights at four bytes a pixel, not from the
 * allocator.
 */
#include "held_pixels.h"

namespace brakmor::bench {

std::uint64_t pixel_bytes(const Picture& p) {
  // Both factors are widened before multiplying, so the product is computed in 64 bits.
  return static_cast<std::uint64_t>(p.width()) * static_cast<std::uint64_t>(p.height()) * 4;
}

std::uint64_t pixel_bytes(const Gallery& g) {
  std::uint64_t sum = 0;
  for (const Picture& p : g.frames) sum += pixel_bytes(p);
  for (const Picture* p : {&g.punch_image, &g.health_image, &g.rifle_image, &g.rifle_image_mirror, &g.bullet_image,
                           &g.bullet_image_mirror})
    sum += pixel_bytes(*p);
  return sum;
}

HeldPixels held_pixels(const Galleries& galleries, const Game& game) {
  HeldPixels held;
  held.galleries = pixel_bytes(galleries.rak) + pixel_bytes(galleries.glaid) + pixel_bytes(galleries.rumble);
  held.backgrounds = pixel_bytes(game.pictures().bg_for_fight) + pixel_bytes(game.pictures().bg_for_menu) +
                     pixel_bytes(game.pictures().bg_for_choising);
  for (const Picture* p : {&game.pictures().down_line, &game.pictures().choise_arrow,
                           &game.pictures().choise_arrow_mirror, &game.pictures().icon})
    held.interface += pixel_bytes(*p);
  // The hit picture is counted only during a fight; outside one, interface is smaller by that
  // picture.
  if (game.fighting()) held.interface += pixel_bytes(*game.hit_flash());
  return held;
}

}  // namespace brakmor::bench
