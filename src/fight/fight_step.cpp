#include "fight/fight_step.h"

#include "camera/camera.h"
#include "fight/fight.h"
#include "fighter/fighter.h"

namespace brakmor {

namespace {

bool in_air(const Fighter& f) { return f.y < f.dno; }
FighterMoment moment_of(const Fighter& f) {
  const bool on_ground = !in_air(f);
  return {&f.kind, on_ground, f.health > 0 || !on_ground, f.health, f.shot, f.inputs().attack};
}

bool decided(const FightParts& p) { return p.me.health <= 0 || p.him.health <= 0; }
FighterMoments moments_of(const FightParts& p) { return {moment_of(p.me), moment_of(p.him)}; }

}  // namespace

FightTickReport step_fight(const FightParts& p, const TickInputs& inputs) {
  // Each fighter takes its seat's input once, before any rule of the tick reads it.
  p.me.take_input(inputs[0]);
  p.him.take_input(inputs[1]);

  FightTickReport r;
  r.decided_before = decided(p);
  r.before = moments_of(p);
  if (p.me.health > 0 && p.him.health > 0) {
    r.motion = FightMotion::Fought;
    p.me.moving(r.events);
    p.him.moving(r.events);
    r.moved = moments_of(p);
    p.fight.fighting(r.events);
    r.after_hits = moments_of(p);
  } else if (in_air(p.me) || in_air(p.him)) {
    // Settling: whoever is still in the air comes down; no hit counts any more.
    r.motion = FightMotion::Settled;
    p.me.moving(r.events);
    p.him.moving(r.events);
    r.moved = r.after_hits = moments_of(p);
  } else {
    r.motion = FightMotion::StoodStill;
    r.moved = r.after_hits = r.before;
  }
  p.camera.apply();

  r.decided = decided(p);
  if (r.decided) {
    p.me.update_frame();
    p.him.update_frame();
    for (Fighter* f : {&p.me, &p.him})
      if (f->y == f->dno) f->move = false;
  }
  return r;
}

}  // namespace brakmor
