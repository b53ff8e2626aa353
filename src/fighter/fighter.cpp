#include "fighter/fighter.h"

#include "fighter/fighter_kind.h"
#include "fighter/frame_selector.h"

namespace brakmor {

Fighter::Fighter(const FighterKind& kind, const Gallery& gallery, Controls controls, Canvas& screen, int x, bool right,
                 int width, bool II_or_not, Fighter* notII, bool is_second_player)
    : kind(kind),
      controls(controls),
      is_sec_player(is_second_player),
      is_II(II_or_not),
      name(kind.name),
      screen(screen),
      x(x),
      dno(kind.dno),
      y(kind.dno),
      speed(kind.speed),
      speedD(kind.speedD),
      right(right),
      damage(kind.damage),
      heart_position{x + kind.heart_dx, kind.dno + static_cast<double>(kind.heart_dy)},
      gallery(gallery),
      // A copy of the gallery's bar: the fighter re-stretches its own and never touches the gallery's.
      health_image(stretched(gallery.health_image, gallery.health_image.width(), gallery.health_image.height())),
      width(width),
      notII(notII),
      // The selector reads the fields above, so it comes after all of them.
      animator(std::make_unique<FrameSelector>(*this, kind.cycles)),
      frame(animator->choising()),
      shot(kind.shot ? std::optional<int>(0) : std::nullopt) {}

Fighter::~Fighter() = default;

Inputs Fighter::inputs() const {
  const Input& keys = controls.input;
  Inputs in;
  if (is_II) {
    in = {actions.lft.contains(a), actions.rght.contains(a), actions.up.contains(a), actions.x.contains(a)};
  } else {
    in = {keys.down(Key::F), keys.down(Key::H), keys.down(Key::T), keys.down(Key::X)};
  }
  // The second player's keys win whatever the other flag says.
  if (is_sec_player) in = {keys.down(Key::Left), keys.down(Key::Right), keys.down(Key::Up), keys.down(Key::K)};
  return in;
}

void Fighter::update_frame() {
  if (is_II && notII != nullptr && notII->health <= 0) {
    step_winner_frame();
  } else {
    frame = animator->choising();
  }
}

void Fighter::step_winner_frame() {
  const WinnerStepping& stepping = kind.cycles.winner;
  if (right) {
    // "Or above" rather than "equal": a winner that turns right on a left-facing idle frame must come
    // back to its right idle block instead of counting on out of the gallery.
    if (frame >= stepping.right_last) frame = 0;
  } else if (frame == stepping.left_last) {
    frame = stepping.left_back;
  }
  ++frame;
}

}  // namespace brakmor
