/*
 * Turns key presses, holds and typed text into xdotool command words and hands them to xdotool on
 * the stored display, one run for each call.
 */
#include "keyboard.h"

#include "xdotool.h"

namespace brakmor::e2e {

namespace {

std::vector<std::string> command(const char* verb, const std::vector<std::string>& keys) {
  std::vector<std::string> words{verb};
  words.insert(words.end(), keys.begin(), keys.end());
  return words;
}

void append(std::vector<std::string>& words, const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
}

}  // namespace

void Keyboard::press(const std::vector<std::string>& keys) const { xdotool(display_, command("keydown", keys)); }

void Keyboard::release(const std::vector<std::string>& keys) const { xdotool(display_, command("keyup", keys)); }

void Keyboard::tap(const std::string& key, std::chrono::milliseconds held,
                   const std::vector<std::string>& paused) const {
  std::vector<std::string> words;
  // Skipped when nothing is paused, because keyup needs at least one key name after it.
  if (!paused.empty()) append(words, command("keyup", paused));
  // xdotool's sleep takes seconds, so 800 ms becomes "0.800000"; dividing by 1000.0 rather than
  // 1000 keeps the fraction.
  append(words, {"keydown", key, "sleep", std::to_string(held.count() / 1000.0), "keyup", key});
  if (!paused.empty()) append(words, command("keydown", paused));
  xdotool(display_, words);
}

void Keyboard::taps(const std::string& key, int count, std::chrono::milliseconds apart) const {
  std::vector<std::string> words;
  // The sleep follows the last tap too: 3 taps 100 ms apart sleep 0.3 s in all.
  for (int i = 0; i < count; ++i)
    append(words, {"keydown", key, "keyup", key, "sleep", std::to_string(apart.count() / 1000.0)});
  xdotool(display_, words);
}

void Keyboard::type(const std::string& text, std::chrono::milliseconds apart) const {
  // Unlike sleep, --delay takes milliseconds, so the count goes in undivided.
  xdotool(display_, {"type", "--delay", std::to_string(apart.count()), text});
}

}  // namespace brakmor::e2e
