#pragma once

namespace brakmor {

// One looping run of frames inside a block. Each step shows counter - shown_offset and advances the
// counter; showing `wrap` instead shows `restart` and puts the counter just after it.
struct FrameCycle {
  int start;  // the counter's value at construction
  int wrap;
  int restart;
  int shown_offset;  // 1 where the kind shows its ground attack one frame behind the counter
};

// One step of a cycle: the frame it shows now; the counter moves on, and past `wrap` starts again at `restart`.
inline int step_cycle(int& counter, const FrameCycle& cycle) {
  int shown = counter - cycle.shown_offset;
  ++counter;
  if (shown == cycle.wrap) {
    shown = cycle.restart;
    counter = cycle.restart + 1;
  }
  return shown;
}

// How a computer winner walks through its idle frames once the fight is decided.
struct WinnerStepping {
  int right_last;  // facing right, this frame or any above it starts the right idle block again
  int left_last;   // facing left, after this frame it goes on from just after left_back
  int left_back;
};

// A kind's animation: every cycle its frame selector can run, one row per cycle.
struct FrameCycles {
  FrameCycle idle_right;
  FrameCycle idle_left;
  FrameCycle walk_right;
  FrameCycle walk_left;
  int jump_right;
  int jump_left;
  FrameCycle ground_attack_right;
  FrameCycle ground_attack_left;
  FrameCycle air_attack_right;
  FrameCycle air_attack_left;
  bool restarts_ground_attack;  // every new ground attack begins at its block's first frame
  WinnerStepping winner;
};

}  // namespace brakmor
