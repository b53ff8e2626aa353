#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace brakmor::e2e {

// Real key presses through xdotool (the XTEST extension); they reach the window with the input focus.
// Keys are X key names: "h", "x", "Left", "space".
class Keyboard {
 public:
  explicit Keyboard(std::string display) : display_(std::move(display)) {}
  void press(const std::vector<std::string>& keys) const;
  void release(const std::vector<std::string>& keys) const;
  // Lets go of `paused`, holds `key` for `held`, then presses `paused` again, all in one xdotool run so
  // that starting a process cannot stretch the hold.
  void tap(const std::string& key, std::chrono::milliseconds held, const std::vector<std::string>& paused = {}) const;
  // `count` taps of `key`, each let go at once, `apart` between them, in one xdotool run.
  void taps(const std::string& key, int count, std::chrono::milliseconds apart) const;
  // Types the text key by key (Shift where a character needs it), `apart` between the keys.
  void type(const std::string& text, std::chrono::milliseconds apart) const;

 private:
  std::string display_;
};

}  // namespace brakmor::e2e
