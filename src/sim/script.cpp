/*
 * Turns a runner script into directives, and each directive into the input of its ticks.
 * parse_script drops comments and blank lines and hands the rest to read_line, where a word that
 * does not fit ends the parse with a ScriptError carrying the line number. input_for then builds
 * one tick's input at a time. The pointer's position lives in the caller's variables between
 * calls, so ticks must be asked for in order.
 */
#include "sim/script.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>

namespace brakmor::sim {

namespace {

constexpr long kMaxCount = 100'000'000;  // about two months of play at 20 ticks per second
constexpr int kMaxCoordinate = 100'000;

// The whole text must be the number: "12x", "+5" and a value too big for the type are refused.
template <typename Number>
bool read_number(std::string_view text, Number& value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// For @-5,20 the comma is at index 3, so X is the two characters after the @ and Y is the rest. In
// @1,2,3 the second comma stays in Y and fails there.
void read_pointer(std::string_view word, Directive& d, int line) {
  const auto comma = word.find(',');
  int x = 0, y = 0;
  if (comma == std::string_view::npos || !read_number(word.substr(1, comma - 1), x) ||
      !read_number(word.substr(comma + 1), y))
    throw ScriptError(line, "pointer must be @X,Y with whole numbers, not '" + std::string(word) + "'");
  if (x < -kMaxCoordinate || x > kMaxCoordinate || y < -kMaxCoordinate || y > kMaxCoordinate)
    throw ScriptError(line, "pointer position out of range in '" + std::string(word) + "'");
  d.moves_pointer = true;
  d.pointer_x = x;
  d.pointer_y = y;
}

Directive read_line(const std::string& text, int line) {
  std::istringstream words(text);
  std::string word;
  words >> word;
  Directive d;
  d.line = line;
  if (!read_number(std::string_view(word), d.count) || d.count < 1 || d.count > kMaxCount)
    throw ScriptError(
        line, "a line must start with a tick count from 1 to " + std::to_string(kMaxCount) + ", not '" + word + "'");
  while (words >> word) {
    bool known = false;
    // A lone + is no tap and ends as an unknown word.
    const bool tapped = word.size() > 1 && word[0] == '+';
    for (std::size_t k = 0; k < kKeyCount; ++k) {
      if (std::string_view(word).substr(tapped ? 1 : 0) == kKeyNames[k]) {
        (tapped ? d.taps : d.keys)[k] = true;
        known = true;
      }
    }
    if (known) continue;
    if (word.rfind("key:", 0) == 0) {
      std::string name = word.substr(4);
      if (name.empty()) throw ScriptError(line, "key: needs a key's name, as in key:J");
      // A name with a space ("Left Shift") is written with an underscore in its place.
      std::replace(name.begin(), name.end(), '_', ' ');
      d.keyboard_keys.push_back(name);
    } else if (word[0] == '@')
      read_pointer(word, d, line);
    else if (word == "down")
      d.down = true;
    else if (word == "tap")
      d.tap = true;
    else if (word == "close")
      d.close = true;
    else
      throw ScriptError(line, "unknown word '" + word + "'");
  }
  return d;
}

}  // namespace

std::vector<Directive> parse_script(std::istream& in) {
  std::vector<Directive> script;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    // Counted before blank lines are skipped, so an error names the line as an editor shows it.
    ++line;
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    script.push_back(read_line(text, line));
  }
  return script;
}

Input input_for(const Directive& d, long nth, int& pointer_x, int& pointer_y) {
  if (d.moves_pointer) {
    pointer_x = d.pointer_x;
    pointer_y = d.pointer_y;
  }
  Input input;
  input.keys = d.keys;
  // Presses belong to the first tick alone: "3 F +H" holds F for three ticks but presses H once.
  if (nth == 0) input.key_pressed = d.taps;
  input.pointer_x = pointer_x;
  input.pointer_y = pointer_y;
  input.button_held = d.down;
  input.button_pressed = d.tap && nth == 0;
  input.close_requested = d.close && nth == 0;
  return input;
}

}  // namespace brakmor::sim
