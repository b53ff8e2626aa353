#include "fighter/frame_selector.h"
#include "igra/game.h"

namespace brakmor {

namespace {

FighterSnapshot fighter_snapshot(const Fighter& f, const std::shared_ptr<const Picture>& health_bar) {
  return {&f.kind, static_cast<const FighterState&>(f), static_cast<const FrameCounters&>(*f.animator), health_bar};
}

void put_back(Fighter& f, const FighterSnapshot& s) {
  static_cast<FighterState&>(f) = s.rules;
  static_cast<FrameCounters&>(*f.animator) = s.frames;
}

}  // namespace

Snapshot Game::snapshot() const {
  Snapshot s{*this, services_.random.save(), std::nullopt};
  if (mycharacter_) {
    s.fight = FightSnapshot{fighter_snapshot(*mycharacter_, health_bars_[0]),
                            fighter_snapshot(*hischaracter_, health_bars_[1]), *camera_, hit_image_};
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
    mycharacter_ = std::make_unique<Fighter>(*f.one.kind, services_.random, f.one.rules.x, f.one.rules.right,
                                             f.one.rules.width, f.one.rules.control, nullptr);
    hischaracter_ = std::make_unique<Fighter>(*f.two.kind, services_.random, f.two.rules.x, f.two.rules.right,
                                              f.two.rules.width, f.two.rules.control, mycharacter_.get());
    build_fight(f.hit_image);
  }
  put_back(*mycharacter_, f.one);
  put_back(*hischaracter_, f.two);
  health_bars_ = {f.one.health_image, f.two.health_image};
  static_cast<CameraState&>(*camera_) = f.camera;
}

}  // namespace brakmor
