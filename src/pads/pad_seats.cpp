/*
 * Seats controllers as SDL reports them coming and going, and turns their state into key presses.
 * handle() opens and closes the pads in seats_; fill() polls each occupied seat through read_pad()
 * and presses the keys for the given mode. If SDL's service did not start, running_ stays false,
 * so no seat is ever filled and both do nothing.
 */
#include "pads/pad_seats.h"

#include <ostream>

#include "pads/pad_mappings.h"

namespace brakmor {

namespace {

// Must stay in PadButton's order, as read_pad() uses one index for both: PadButton::Start is 8,
// and so is the START entry here.
constexpr SDL_GameControllerButton kButtons[kPadButtonCount] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
};

}  // namespace

PadSeats::PadSeats(std::ostream& warnings, bool virtual_only) : virtual_only_(virtual_only) {
  // The pads go on being read while the window is in the background; a fight against the computer
  // pauses then anyway, and one between two pads should not freeze when the mouse wanders off.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    warnings << "brakmor: no pads: " << SDL_GetError() << '\n';
    return;
  }
  running_ = true;
  add_user_pad_mappings(warnings);
}

PadSeats::~PadSeats() {
  // Pads must be closed before the service quits; left to the member's own destruction, they would
  // close after it.
  for (auto& seat : seats_) seat.reset();
  if (running_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadSeats::handle(const SDL_Event& event, Input& input) {
  if (!running_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // On arrival `which` is a device index, on removal an instance id, hence the conversion before
    // comparing.
    const int device = event.cdevice.which;
    if (virtual_only_ && !SDL_JoystickIsVirtual(device)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    for (const auto& seat : seats_)
      if (seat && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(seat.get())) == id) return;
    // The lowest free seat wins: with seat 0 empty and seat 1 taken, the pad gets seat 0. With
    // both taken it is ignored.
    for (std::size_t s = 0; s < kSeatCount; ++s) {
      if (seats_[s]) continue;
      seats_[s].reset(SDL_GameControllerOpen(device));
      if (seats_[s]) input.seat_filled[s] = true;
      return;
    }
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (std::size_t s = 0; s < kSeatCount; ++s) {
      auto& seat = seats_[s];
      if (seat && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(seat.get())) == event.cdevice.which) {
        seat.reset();
        input.seat_emptied[s] = true;
      }
    }
  }
}

void PadSeats::fill(Input& input, PadMode mode) const {
  for (std::size_t s = 0; s < kSeatCount; ++s)
    if (seats_[s]) press_pad_keys(input, s, read_pad(seats_[s].get()), mode);
}

PadReading read_pad(SDL_GameController* pad) {
  PadReading r;
  for (std::size_t b = 0; b < kPadButtonCount; ++b) r.buttons[b] = SDL_GameControllerGetButton(pad, kButtons[b]) != 0;
  r.stick_x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  r.stick_y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  return r;
}

}  // namespace brakmor
