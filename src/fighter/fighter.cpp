#include "fighter/fighter.h"

#include "fighter/fighter_kind.h"
#include "fighter/frame_selector.h"

namespace brakmor {

namespace {

FighterState starting_state(const FighterKind& kind, int x, bool right, int width, Control control) {
  FighterState s;
  s.control = control;
  s.x = x;
  s.dno = kind.dno;
  s.y = kind.dno;
  s.speed = kind.speed;
  s.speedD = kind.speedD;
  s.right = right;
  s.damage = kind.damage;
  s.heart_position = {x + kind.heart_dx, kind.dno + static_cast<double>(kind.heart_dy)};
  s.width = width;
  s.shot = kind.shot ? std::optional<int>(0) : std::nullopt;
  return s;
}

}  // namespace

Fighter::Fighter(const FighterKind& kind, const Gallery& gallery, Controls controls, Canvas& screen, int x, bool right,
                 int width, Control control, Fighter* notII)
    : FighterState(starting_state(kind, x, right, width, control)),
      kind(kind),
      controls(controls),
      name(kind.name),
      screen(screen),
      gallery(gallery),
      // A copy of the gallery's bar: the fighter re-stretches its own and never touches the gallery's.
      health_image(std::make_shared<const Picture>(
          stretched(gallery.health_image, gallery.health_image.width(), gallery.health_image.height()))),
      notII(notII),
      // The selector reads the fields above, so it comes after all of them.
      animator(std::make_unique<FrameSelector>(*this, kind.cycles)) {
  frame = animator->choising();
}

Fighter::~Fighter() = default;

Inputs Fighter::inputs() const {
  const Input& keys = controls.input;
  switch (control) {
    case Control::Computer:
      return {actions.lft.contains(a), actions.rght.contains(a), actions.up.contains(a), actions.x.contains(a)};
    case Control::SecondPlayer:
      return {keys.down(Key::Left), keys.down(Key::Right), keys.down(Key::Up), keys.down(Key::K)};
    case Control::PlayerOne:
      break;
  }
  return {keys.down(Key::F), keys.down(Key::H), keys.down(Key::T), keys.down(Key::X)};
}

void Fighter::update_frame() {
  if (is_II() && notII != nullptr && notII->health <= 0) {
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
