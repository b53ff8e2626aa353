#pragma once
#include <array>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/input.h"

namespace brakmor::sim {

// The runner's pads: N = 1 or 2, the order in which a script's pads are made, not their seats.
inline constexpr std::size_t kScriptPads = 2;
// The buttons of `pN:BUTTON`, in the order of the game's PadButton.
inline constexpr std::size_t kScriptPadButtons = 10;

// The script's word for each game key, in the order of `Key`.
inline constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "F",      "H",      "T", "X",          "K",   "Space", "Left",   "Right", "Up",    "Down",
    "Return", "Escape", "M", "connection", "Tab", "dummy", "record", "reset", "rewind"};

// One line of a runner script: COUNT [KEY ...] [+KEY ...] [key:NAME ...] [+key:NAME ...] [@X,Y] [down] [tap] [close]
// [unfocus] [seatN-emptied] [seatN-filled] [plugN] [unplugN] [pN:BUTTON ...] [text:WORD] [backspace] [dummy:MODE].
struct Directive {
  long count = 1;
  std::array<bool, kKeyCount> keys{};
  std::array<bool, kKeyCount> taps{};  // +KEY: pressed and let go within the first tick
  bool moves_pointer = false;
  int pointer_x = 0;
  int pointer_y = 0;
  bool down = false;
  bool tap = false;
  bool close = false;
  // What the window tells the game directly, in the first tick: the focus went elsewhere, a seat's pad
  // came out or went back in (a replay keeps these; a script's own pads make them through SDL).
  bool unfocus = false;
  std::array<bool, kSeatCount> seat_emptied{};
  std::array<bool, kSeatCount> seat_filled{};
  // Keyboard keys held by their own names ("J", "Left Shift"): they drive whatever game keys the
  // settings bind to them.
  std::vector<std::string> keyboard_keys;
  // +key:NAME: keyboard keys pressed and let go within the first tick, the first of them as the tick's
  // first key pressed (which the settings' Controls page binds).
  std::vector<std::string> tapped_keyboard_keys;
  int line = 0;
  std::array<bool, kScriptPads> plug{};                                        // attach pad N in the first tick
  std::array<bool, kScriptPads> unplug{};                                      // detach pad N in the first tick
  std::array<std::array<bool, kScriptPadButtons>, kScriptPads> pad_buttons{};  // held during every tick
  // Typed in the first tick: the text of text:WORD, and Backspace pressed once for each `backspace`.
  std::string typed;
  int erased = 0;
  // dummy:MODE: the training dummy's mode asked for in the first tick; empty: none.
  std::string dummy_mode;
};

// Whether a script uses pads at all; a run without them never starts SDL's pad service.
bool uses_pads(const std::vector<Directive>& script);

// A script line the runner cannot take; what() reads "script:LINE: reason".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& reason)
      : std::runtime_error("script:" + std::to_string(line) + ": " + reason), line_(line), reason_(reason) {}
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  int line_;
  std::string reason_;
};

// Reads a whole script. Pads are checked in script order: a pad is plugged in before it is held or
// unplugged, and not plugged in twice.
std::vector<Directive> parse_script(std::istream& in);

// What one tick of a script leaves to the next: where the pointer stands, and the keys pressed and let go
// within the tick, which a hold in the next tick presses again.
struct ScriptCarry {
  int pointer_x = 0;
  int pointer_y = 0;
  std::array<bool, kKeyCount> let_go{};
};

// The input of tick `nth` (0-based) of a directive, as a window would report it after `carry`'s tick.
Input input_for(const Directive& d, long nth, ScriptCarry& carry);

}  // namespace brakmor::sim
