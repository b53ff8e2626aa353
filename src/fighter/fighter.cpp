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

Fighter::Fighter(const FighterKind& kind, Random& random, int x, bool right, int width, Control control, Fighter* notII,
                 FightInput seat)
    : FighterState(starting_state(kind, x, right, width, control)),
      kind(kind),
      random(random),
      name(kind.name),
      notII(notII),
      // The selector reads the fields above, so it comes after all of them.
      animator(std::make_unique<FrameSelector>(*this, kind.cycles)) {
  take_input(seat);
  frame = animator->choising();
}

Fighter::~Fighter() = default;

void Fighter::back_to_start(int start_x, bool facing_right) {
  static_cast<FighterState&>(*this) = starting_state(kind, start_x, facing_right, width, control);
  static_cast<FrameCounters&>(*animator) = {};
  take_input(0);
  frame = animator->choising();
}

void Fighter::take_input(FightInput seat) {
  if (is_II()) {
    in_ = {actions.lft.contains(a), actions.rght.contains(a), actions.up.contains(a), actions.x.contains(a)};
  } else {
    decode(seat);
  }
}

void Fighter::decode(FightInput seat) {
  in_ = {(seat & kMoveLeft) != 0, (seat & kMoveRight) != 0, (seat & kJump) != 0, (seat & kAttack) != 0};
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
