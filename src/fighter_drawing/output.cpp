/*
 * Draws one fighter from its current state: the frame first, then the health bar on the side given
 * by who controls it, then any rifle on top. The fighter is only read; what carries over from
 * frame to frame is the caller's bar picture.
 */
#include <cmath>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"
#include "fighter_drawing/fighter_drawing.h"

namespace brakmor {

namespace {

constexpr int kHealthBarHeight = 50;
constexpr int kHealthBarTop = 50;
constexpr int kPlayerOneBarLeft = 100;
// The opponent's bar starts this far left of the window's right edge.
constexpr int kOpponentBarMargin = 300;

}  // namespace

std::shared_ptr<const Picture> fresh_health_bar(const Gallery& gallery) {
  // Stretching to the picture's own size is what makes the new picture.
  return std::make_shared<const Picture>(
      stretched(gallery.health_image, gallery.health_image.width(), gallery.health_image.height()));
}

void output(const Fighter& f, const Gallery& gallery, std::shared_ptr<const Picture>& health_bar, Canvas& screen,
            const std::vector<Picture>* second_colours) {
  const int top = static_cast<int>(std::floor(f.y));
  screen.draw((second_colours != nullptr ? *second_colours : gallery.frames).at(f.frame), f.x, top);

  // Each frame stretches last frame's bar, never the gallery's.
  const bool player_one = f.control == Control::PlayerOne;
  // Two pixels of width per point of health: 100 health gives a bar 200 wide.
  screen.draw_stretched_bar(health_bar, 2 * f.health, kHealthBarHeight,
                            player_one ? kPlayerOneBarLeft : f.width - kOpponentBarMargin, kHealthBarTop);

  if (f.kind.rifle) {
    const RifleRule& rifle = *f.kind.rifle;
    // Each facing shows the rifle over two neighbouring frames, so a right_frame of 8 covers 8 and
    // 9.
    if (f.frame == rifle.right_frame || f.frame == rifle.right_frame + 1) {
      screen.draw(gallery.rifle_image, f.x + rifle.right_dx, top + rifle.dy);
    } else if (f.frame == rifle.left_frame || f.frame == rifle.left_frame + 1) {
      screen.draw(gallery.rifle_image_mirror, f.x + rifle.left_dx, top + rifle.dy);
    }
  }
}

}  // namespace brakmor
