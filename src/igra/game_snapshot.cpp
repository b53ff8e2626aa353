#include "fighter/frame_selector.h"
#include "igra/game.h"

namespace brakmor {

namespace {

FighterSnapshot fighter_snapshot(const Fighter& f) {
  return {&f.kind, static_cast<const FighterState&>(f), static_cast<const FrameCounters&>(*f.animator), f.health_image};
}

void put_back(Fighter& f, const FighterSnapshot& s) {
  static_cast<FighterState&>(f) = s.rules;
  static_cast<FrameCounters&>(*f.animator) = s.frames;
  f.health_image = s.health_image;
}

}  // namespace

Snapshot Game::snapshot() const {
  Snapshot s{*this, services_.random.save(), std::nullopt};
  if (mycharacter_) {
    s.fight = FightSnapshot{fighter_snapshot(*mycharacter_), fighter_snapshot(*hischaracter_), *camera_,
                            fighting_->hit_image};
  }
  return s;
}

void Game::restore(const Snapshot& s) {
  static_cast<GameState&>(*this) = s.game;
  services_.random.restore(s.random);
  if (!s.fight) {
    camera_.reset();
    fighting_.reset();
    hischaracter_.reset();
    mycharacter_.reset();
    return;
  }
  const FightSnapshot& f = *s.fight;
  // The same pairing keeps its objects; another one is built as START builds it, then overwritten.
  if (!mycharacter_ || &mycharacter_->kind != f.one.kind || &hischaracter_->kind != f.two.kind) {
    camera_.reset();
    fighting_.reset();
    Controls controls{input, services_.random};
    mycharacter_ = make_fighter(*f.one.kind, galleries, controls, screen, f.one.rules.x, f.one.rules.right,
                                f.one.rules.width, f.one.rules.control, nullptr);
    hischaracter_ = make_fighter(*f.two.kind, galleries, controls, screen, f.two.rules.x, f.two.rules.right,
                                 f.two.rules.width, f.two.rules.control, mycharacter_.get());
    build_fight(f.hit_image);
  }
  put_back(*mycharacter_, f.one);
  put_back(*hischaracter_, f.two);
  static_cast<CameraState&>(*camera_) = f.camera;
}

}  // namespace brakmor
