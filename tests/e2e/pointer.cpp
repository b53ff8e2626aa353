#include "pointer.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "child_process.h"

namespace brakmor::e2e {

void Pointer::xdotool(const std::vector<std::string>& words) const {
  Launch launch;
  launch.argv = {"xdotool"};
  launch.argv.insert(launch.argv.end(), words.begin(), words.end());
  launch.environment["DISPLAY"] = display_;
  const Ending ending = run_to_end(launch, std::chrono::seconds(10));
  if (!ending.exited || ending.code != 0) throw std::runtime_error("xdotool " + words.at(0) + " " + ending.describe());
}

void Pointer::move_to(Window w, int x, int y) const {
  xdotool({"mousemove", "--sync", "--window", std::to_string(w), std::to_string(x), std::to_string(y)});
}

void Pointer::click(Window w, int x, int y) const {
  move_to(w, x, y);
  xdotool({"mousedown", "1"});
  // Held across a few ticks, as a person's click is, so the game sees the button held and not only pressed.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  xdotool({"mouseup", "1"});
}

}  // namespace brakmor::e2e
