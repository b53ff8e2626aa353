/*
 * Maps each queued strike to a picture and draws it at its stored position. Fists and bullets are
 * looked up in the gallery of the kind that struck, so those entries need a non-null kind.
 */
#include "fighter_drawing/fighter_drawing.h"

namespace brakmor {

namespace {

const Picture& picture_of(const Shown& shown, const Galleries& galleries, const Picture& hit_flash) {
  switch (shown.sight) {
    case Sight::Fist:
      return galleries.of(*shown.kind).punch_image;
    case Sight::Bullet:
      return galleries.of(*shown.kind).bullet_image;
    case Sight::BulletMirrored:
      return galleries.of(*shown.kind).bullet_image_mirror;
    case Sight::HitFlash:
      // A flash has no kind, so it must leave before any lookup through it.
      break;
  }
  return hit_flash;
}

}  // namespace

void draw_shown(const TickEvents& events, const Galleries& galleries, const Picture& hit_flash, Canvas& screen) {
  for (const Shown& shown : events.shown) screen.draw(picture_of(shown, galleries, hit_flash), shown.x, shown.y);
}

}  // namespace brakmor
