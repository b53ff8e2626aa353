/*
 * Polls a caller's check until it succeeds or time runs out, and turns the last failed look into a
 * readable report.
 */
#include "wait.h"

#include <stdexcept>
#include <thread>

namespace brakmor::e2e {

Waited wait_until(const std::string& what, std::chrono::milliseconds limit, const std::function<Look()>& look) {
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + limit;
  Look last;
  while (true) {
    // Sampled before the look, so a look that overruns the deadline is still followed by one more;
    // a zero limit gets exactly one.
    const bool last_chance = std::chrono::steady_clock::now() >= deadline;
    try {
      last = look();
    } catch (const std::runtime_error& e) {
      // Only a runtime_error counts as a failed look and is retried.
      last = {false, std::string("no look: ") + e.what()};  // a window in the middle of a change, say
    }
    if (last.reached) return {true, {}};
    if (last_chance) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  return {false, "waited " + std::to_string(waited.count()) + " ms for " + what + "; last saw: " + last.seen};
}

}  // namespace brakmor::e2e
