#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace brakmor::e2e {

// What a look at the game found: whether the awaited state is there, and what was seen, in words.
struct Look {
  bool reached = false;
  std::string seen;
};

// The outcome of waiting for a state: when it never came, `report` names what was awaited, for how
// long, and the last thing seen.
struct Waited {
  bool reached = false;
  std::string report;
  explicit operator bool() const { return reached; }
};

// Looks again and again (a short pause between looks) until `look` finds the state or `limit` has
// passed; the last look comes after the limit, so a slow machine still gets its full time.
Waited wait_until(const std::string& what, std::chrono::milliseconds limit, const std::function<Look()>& look);

}  // namespace brakmor::e2e
