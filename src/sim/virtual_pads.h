#pragma once
#include <SDL.h>

#include <array>
#include <memory>

#include "script/script.h"

namespace brakmor::sim {

struct JoystickCloser {
  void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
};
using JoystickPtr = std::unique_ptr<SDL_Joystick, JoystickCloser>;

// The script's pads, made with SDL's virtual joystick API as game controllers, so that the game finds
// them, seats them and reads them through SDL's own controller path, as it would real pads.
// Needs SDL's game-controller service running (the game's PadSeats starts it).
class VirtualPads {
 public:
  VirtualPads() = default;
  ~VirtualPads();
  VirtualPads(const VirtualPads&) = delete;
  VirtualPads& operator=(const VirtualPads&) = delete;

  void plug(std::size_t n);
  void unplug(std::size_t n);
  // Sets every button of every plugged pad as the directive holds them.
  void hold(const Directive& d);

 private:
  std::array<JoystickPtr, kScriptPads> pads_;
};

}  // namespace brakmor::sim
