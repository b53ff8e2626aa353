/*
 * Puts the words after the program name, points DISPLAY at the given server, allows the run ten
 * seconds and turns an unsuccessful ending into an exception.
 */
#include "xdotool.h"

#include <chrono>
#include <stdexcept>

#include "child_process.h"

namespace brakmor::e2e {

void xdotool(const std::string& display, const std::vector<std::string>& words) {
  Launch launch;
  launch.argv = {"xdotool"};
  launch.argv.insert(launch.argv.end(), words.begin(), words.end());
  launch.environment["DISPLAY"] = display;
  const Ending ending = run_to_end(launch, std::chrono::seconds(10));
  if (!ending.exited || ending.code != 0) throw std::runtime_error("xdotool " + words.at(0) + " " + ending.describe());
}

}  // namespace brakmor::e2e
