#pragma once
#include <array>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/input.h"

namespace brakmor::sim {

// The script's word for each game key, in the order of `Key`.
inline constexpr std::array<std::string_view, kKeyCount> kKeyNames = {"F",     "H",    "T",     "X",  "K",
                                                                      "Space", "Left", "Right", "Up", "M"};

// One line of a runner script: COUNT [KEY ...] [+KEY ...] [key:NAME ...] [@X,Y] [down] [tap] [close].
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
  // Keyboard keys held by their own names ("J", "Left Shift"): they drive whatever game keys the
  // settings bind to them.
  std::vector<std::string> keyboard_keys;
  int line = 0;
};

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

std::vector<Directive> parse_script(std::istream& in);

// The input of tick `nth` (0-based) of a directive; the pointer carries over from earlier lines.
Input input_for(const Directive& d, long nth, int& pointer_x, int& pointer_y);

}  // namespace brakmor::sim
