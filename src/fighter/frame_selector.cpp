/*
 * Each tick one animation cycle is picked from the fighter's state and its counter is stepped to
 * give the frame. choising() tests health, then the attack input, then height, and leaves a
 * grounded fighter that isn't attacking to idle_step(). Counters of cycles not picked stay put, so
 * a cycle normally resumes where it stopped.
 */
#include "fighter/frame_selector.h"

#include "fighter/fighter.h"

namespace brakmor {

// Values go by position, so their order must match the field order of FrameCounters.
FrameSelector::FrameSelector(const Fighter& character, const FrameCycles& cycles)
    : FrameCounters{0,
                    cycles.idle_right.start,
                    cycles.idle_left.start,
                    cycles.walk_right.start,
                    cycles.walk_left.start,
                    cycles.ground_attack_right.start,
                    cycles.ground_attack_left.start,
                    cycles.air_attack_right.start,
                    cycles.air_attack_left.start},
      character(character),
      cycles(cycles) {}

int FrameSelector::idle_step() {
  // The walk replaces the idle frame, but the idle cycle runs on underneath it.
  const int idle = character.right ? step_cycle(nr, cycles.idle_right) : step_cycle(nl, cycles.idle_left);
  if (!character.move) return idle;
  return character.right ? step_cycle(nmr, cycles.walk_right) : step_cycle(nml, cycles.walk_left);
}

int FrameSelector::choising() {
  const Fighter& f = character;
  // Going up makes y smaller; a fighter exactly at dno counts as grounded.
  const bool in_air = f.y < f.dno;
  if (f.health <= 0) {
    // A beaten fighter shows the right-facing idle frames whatever it does.
    n = step_cycle(nr, cycles.idle_right);
  } else if (!f.inputs().attack) {
    // Rewinding on ticks without attack, not when one starts, lets a held attack keep advancing.
    if (cycles.restarts_ground_attack) {
      npr = cycles.ground_attack_right.start;
      npl = cycles.ground_attack_left.start;
    }
    n = in_air ? (f.right ? cycles.jump_right : cycles.jump_left) : idle_step();
  } else if (in_air) {
    n = f.right ? step_cycle(njp, cycles.air_attack_right) : step_cycle(njpl, cycles.air_attack_left);
  } else {
    n = f.right ? step_cycle(npr, cycles.ground_attack_right) : step_cycle(npl, cycles.ground_attack_left);
  }
  return n;
}

}  // namespace brakmor
