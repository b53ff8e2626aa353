#include "fighter/frame_selector.h"
#include "igra/game.h"

namespace brakmor {

namespace {

FighterSnapshot fighter_snapshot(const Fighter& f, const std::shared_ptr<const Picture>& health_bar) {
  return {&f.kind, static_cast<const FighterState&>(f), static_cast<const FrameCounters&>(*f.animator), f.strength,
          health_bar};
}

void put_back(Fighter& f, const FighterSnapshot& s) {
  static_cast<FighterState&>(f) = s.rules;
  static_cast<FrameCounters&>(*f.animator) = s.frames;
  f.strength = s.strength;
}

}  // namespace

Snapshot Game::snapshot() const {
  Snapshot s{*this, services_.random.save(), std::nullopt, rewind_ring_.changes()};
  const FightObjects& f = fight_objects_;
  if (f.mycharacter) {
    s.fight = FightSnapshot{fighter_snapshot(*f.mycharacter, f.health_bars[0]),
                            fighter_snapshot(*f.hischaracter, f.health_bars[1]), *f.camera, f.hit_image};
  }
  return s;
}

void Game::restore(const Snapshot& s) {
  static_cast<GameState&>(*this) = s.game;
  services_.random.restore(s.random);
  // Training's kept ticks go back with it: as they were when the snapshot was taken.
  rewind_ring_.go_back_to(s.rewind_changes);
  FightObjects& objects = fight_objects_;
  if (!s.fight) {
    objects.camera.reset();
    objects.fighting.reset();
    objects.hischaracter.reset();
    objects.mycharacter.reset();
    return;
  }
  put_back_fight(*s.fight);
}

void Game::put_back_fight(const FightSnapshot& f) {
  FightObjects& objects = fight_objects_;
  // The same pairing keeps its objects; another one is built as START builds it, then overwritten.
  if (!objects.mycharacter || &objects.mycharacter->kind != f.one.kind || &objects.hischaracter->kind != f.two.kind) {
    objects.camera.reset();
    objects.fighting.reset();
    objects.mycharacter = std::make_unique<Fighter>(*f.one.kind, services_.random, f.one.rules.x, f.one.rules.right,
                                                    f.one.rules.width, f.one.rules.control, nullptr);
    objects.hischaracter = std::make_unique<Fighter>(*f.two.kind, services_.random, f.two.rules.x, f.two.rules.right,
                                                     f.two.rules.width, f.two.rules.control, objects.mycharacter.get());
    build_fight(f.hit_image);
  }
  put_back(*objects.mycharacter, f.one);
  put_back(*objects.hischaracter, f.two);
  objects.health_bars = {f.one.health_image, f.two.health_image};
  static_cast<CameraState&>(*objects.camera) = f.camera;
}

void Game::show_kept(const Snapshot& s) {
  if (!training || !s.game.training || !s.fight) return;
  // The fight and its training as they were, with the dice they had; this tick's input, the player's
  // volumes and the pause stay as they are now, and no sound starts on a tick walked back to.
  services_.random.restore(s.random);
  training->rules = s.game.training->rules;
  fight_screen = s.game.fight_screen;
  sound_cues = s.game.sound_cues;
  sound_cues.started.clear();
  put_back_fight(*s.fight);
}

}  // namespace brakmor
