#pragma once
#include <SDL.h>

#include <array>
#include <iosfwd>
#include <memory>

#include "common/input.h"
#include "pads/pad_layout.h"

namespace brakmor {

struct ControllerCloser {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using ControllerPtr = std::unique_ptr<SDL_GameController, ControllerCloser>;

// The pads in play, each in its seat: the first pad plugged in drives player one, the next the second
// player, and a pad plugged in later takes the first free seat. Runs SDL's game-controller service for
// its lifetime; hot-plugging arrives as events, which the owner of the event queue hands to handle().
class PadSeats {
 public:
  // `virtual_only` takes no pad but those made by SDL's virtual joystick API, so that a scripted run
  // cannot be disturbed by a real pad on the machine. Problems with the user's mapping file are told,
  // one line each, on `warnings`; the game goes on with SDL's own mappings.
  PadSeats(std::ostream& warnings, bool virtual_only = false);
  ~PadSeats();
  PadSeats(const PadSeats&) = delete;
  PadSeats& operator=(const PadSeats&) = delete;

  bool running() const { return running_; }
  // Takes a pad's arrival or removal; notes seats filled and emptied in `input`.
  void handle(const SDL_Event& event, Input& input);
  // Presses the keys of every seated pad.
  void fill(Input& input, PadMode mode) const;
  bool seated(std::size_t seat) const { return seats_[seat] != nullptr; }

 private:
  bool running_ = false;
  bool virtual_only_;
  std::array<ControllerPtr, kSeatCount> seats_;
};

// The pad read as the game reads it.
PadReading read_pad(SDL_GameController* pad);

}  // namespace brakmor
