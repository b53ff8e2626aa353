/*
 * Gives a script its own game controllers by attaching virtual joysticks to SDL and setting their
 * buttons. plug attaches and opens a device, hold writes a directive's buttons to the open ones,
 * and unplug closes and detaches. A null entry in pads_ means that pad is not plugged in.
 */
#include "sim/virtual_pads.h"

#include <stdexcept>
#include <string>

namespace brakmor::sim {

namespace {

// The script's buttons (up down left right a b x y start back) as SDL's controller buttons; a virtual
// game controller's button i is SDL_GameControllerButton i.
constexpr SDL_GameControllerButton kButtons[kScriptPadButtons] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
};

// SDL's device indices shift as devices come and go, while an instance id stays with its device,
// so the index is looked up afresh; -1 when the device is already gone.
int device_index_of(SDL_Joystick* j) {
  const SDL_JoystickID id = SDL_JoystickInstanceID(j);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  return -1;
}

}  // namespace

VirtualPads::~VirtualPads() {
  for (std::size_t n = 0; n < kScriptPads; ++n)
    if (pads_[n]) unplug(n);
}

void VirtualPads::plug(std::size_t n) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = n == 0 ? "Brakmor script pad 1" : "Brakmor script pad 2";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) throw std::runtime_error(std::string("cannot make a virtual pad: ") + SDL_GetError());
  pads_[n].reset(SDL_JoystickOpen(device));
  if (!pads_[n]) throw std::runtime_error(std::string("cannot open a virtual pad: ") + SDL_GetError());
}

void VirtualPads::unplug(std::size_t n) {
  // Looked up before the reset, since the instance id is read from the open joystick.
  const int device = device_index_of(pads_[n].get());
  pads_[n].reset();
  if (device >= 0) SDL_JoystickDetachVirtual(device);
}

void VirtualPads::hold(const Directive& d) {
  for (std::size_t n = 0; n < kScriptPads; ++n) {
    if (!pads_[n]) continue;
    // Released buttons are written too, or one held by the previous directive would stay down.
    for (std::size_t b = 0; b < kScriptPadButtons; ++b)
      SDL_JoystickSetVirtualButton(pads_[n].get(), kButtons[b], d.pad_buttons[n][b] ? 1 : 0);
  }
}

}  // namespace brakmor::sim
