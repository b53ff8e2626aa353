#include <cmath>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"

namespace brakmor {

namespace {

constexpr int kHealthBarHeight = 50;
constexpr int kHealthBarTop = 50;
constexpr int kPlayerOneBarLeft = 100;
// The opponent's bar starts this far left of the window's right edge.
constexpr int kOpponentBarMargin = 300;

}  // namespace

void Fighter::output() {
  const int top = static_cast<int>(std::floor(y));
  screen.draw(gallery.frames.at(frame), x, top);

  // Each frame stretches last frame's bar, never the gallery's.
  const bool player_one = control == Control::PlayerOne;
  screen.draw_stretched_bar(health_image, 2 * health, kHealthBarHeight,
                            player_one ? kPlayerOneBarLeft : width - kOpponentBarMargin, kHealthBarTop);

  if (kind.rifle) {
    const RifleRule& rifle = *kind.rifle;
    if (frame == rifle.right_frame || frame == rifle.right_frame + 1) {
      screen.draw(gallery.rifle_image, x + rifle.right_dx, top + rifle.dy);
    } else if (frame == rifle.left_frame || frame == rifle.left_frame + 1) {
      screen.draw(gallery.rifle_image_mirror, x + rifle.left_dx, top + rifle.dy);
    }
  }
}

}  // namespace brakmor
