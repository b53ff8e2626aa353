/*
 * Reads script text into directives, one per line that is not blank or a comment, and turns each
 * directive into the Input of its ticks. read_line takes the words of a single line, then
 * check_pads holds the result against the pads plugged in by earlier lines. The first mistake
 * throws ScriptError with its line number, so no partial script is returned. input_for must be
 * called in tick order with one ScriptCarry for the whole run, because it both reads and updates
 * the carry.
 */
#include "script/script.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "common/terminal_text.h"
#include "training/dummy_mode.h"

namespace brakmor::sim {

namespace {

// A name's place here is the button's index in Directive::pad_buttons, so the order matters.
constexpr std::string_view kPadButtonNames[kScriptPadButtons] = {"up", "down", "left", "right", "a",
                                                                 "b",  "x",    "y",    "start", "back"};

// "1" or "2" as a pad's index, or none.
std::optional<std::size_t> pad_number(std::string_view text) {
  // Takes exactly one digit in range: "2" gives index 1, while "", "0" and "12" give none.
  if (text.size() != 1 || text[0] < '1' || text[0] > '0' + static_cast<int>(kScriptPads)) return std::nullopt;
  return static_cast<std::size_t>(text[0] - '1');
}

// plugN, unplugN or pN:BUTTON; false for any other word.
bool read_pad_word(const std::string& word, Directive& d, int line) {
  for (auto [prefix, flags] :
       {std::pair{std::string_view("plug"), &d.plug}, std::pair{std::string_view("unplug"), &d.unplug}}) {
    // The prefix must open the word, so "unplug1" does not match "plug". Once it matches, a bad
    // pad number throws instead of passing the word on.
    if (word.rfind(prefix, 0) != 0) continue;
    const auto n = pad_number(std::string_view(word).substr(prefix.size()));
    if (!n) throw ScriptError(line, "pads are numbered 1 and 2, not '" + quoted_for_terminal(word) + "'");
    (*flags)[*n] = true;
    return true;
  }
  if (word.size() < 3 || word[0] != 'p' || word.find(':') == std::string::npos) return false;
  const auto colon = word.find(':');
  // In "p2:start" the colon is at 2, so the one character between it and the p is read as the pad
  // number, giving index 1.
  const auto n = pad_number(std::string_view(word).substr(1, colon - 1));
  if (!n) throw ScriptError(line, "pads are numbered 1 and 2, not '" + quoted_for_terminal(word) + "'");
  const std::string_view button = std::string_view(word).substr(colon + 1);
  for (std::size_t b = 0; b < kScriptPadButtons; ++b) {
    if (button == kPadButtonNames[b]) {
      d.pad_buttons[*n][b] = true;
      return true;
    }
  }
  throw ScriptError(
      line, "unknown pad button in '" + quoted_for_terminal(word) + "' (up down left right a b x y start back)");
}

// seatN-emptied or seatN-filled; false for any other word.
bool read_seat_word(const std::string& word, Directive& d) {
  for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
    const std::string name = "seat" + std::to_string(seat + 1);
    // The assignment's own value, true, is what gets returned.
    if (word == name + "-emptied") return d.seat_emptied[seat] = true;
    if (word == name + "-filled") return d.seat_filled[seat] = true;
  }
  return false;
}

// Follows which pads are plugged in, line by line.
void check_pads(const Directive& d, std::array<bool, kScriptPads>& plugged, int line) {
  for (std::size_t n = 0; n < kScriptPads; ++n) {
    const std::string pad = "pad " + std::to_string(n + 1);
    if (d.plug[n] && d.unplug[n]) throw ScriptError(line, pad + " cannot be plugged and unplugged at once");
    if (d.plug[n] && plugged[n]) throw ScriptError(line, pad + " is already plugged in");
    if (d.unplug[n] && !plugged[n]) throw ScriptError(line, pad + " is not plugged in");
    // Updated before the buttons are checked: a line may plug a pad in and hold its buttons at
    // once, but a line that unplugs a pad may not hold any.
    plugged[n] = (plugged[n] || d.plug[n]) && !d.unplug[n];
    for (bool held : d.pad_buttons[n])
      if (held && !plugged[n]) throw ScriptError(line, pad + " is not plugged in");
  }
}
constexpr long kMaxCount = 100'000'000;  // about two months of play at 20 ticks per second
constexpr int kMaxCoordinate = 100'000;

template <typename Number>
bool read_number(std::string_view text, Number& value) {
  if (text.empty()) return false;
  // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
  // fails, as do a leading plus sign and a value too large for the type.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

void read_pointer(std::string_view word, Directive& d, int line) {
  // For "@40,-7" the comma is at 3, so the two characters after the @ give 40 and the rest gives
  // -7. A missing number on either side is an empty text, which read_number refuses.
  const auto comma = word.find(',');
  int x = 0, y = 0;
  if (comma == std::string_view::npos || !read_number(word.substr(1, comma - 1), x) ||
      !read_number(word.substr(comma + 1), y))
    throw ScriptError(line, "pointer must be @X,Y with whole numbers, not '" + quoted_for_terminal(word) + "'");
  if (x < -kMaxCoordinate || x > kMaxCoordinate || y < -kMaxCoordinate || y > kMaxCoordinate)
    throw ScriptError(line, "pointer position out of range in '" + quoted_for_terminal(word) + "'");
  d.moves_pointer = true;
  d.pointer_x = x;
  d.pointer_y = y;
}

// dummy:MODE, one of the training dummy's modes by its word.
void read_dummy_mode(const std::string& word, Directive& d, int line) {
  const std::string mode = word.substr(6);
  if (!dummy_mode_named(mode)) {
    std::string known;
    for (DummyMode m : kDummyModes) {
      if (!known.empty()) known += ' ';
      known += dummy_mode_name(m);
    }
    throw ScriptError(line, "unknown dummy mode in '" + quoted_for_terminal(word) + "' (" + known + ")");
  }
  d.dummy_mode = mode;
}

Directive read_line(const std::string& text, int line) {
  std::istringstream words(text);
  std::string word;
  words >> word;
  Directive d;
  d.line = line;
  if (!read_number(std::string_view(word), d.count) || d.count < 1 || d.count > kMaxCount)
    throw ScriptError(line, "a line must start with a tick count from 1 to " + std::to_string(kMaxCount) + ", not '" +
                                quoted_for_terminal(word) + "'");
  while (words >> word) {
    bool known = false;
    // The plus must have something after it, so a lone "+" is not a tap and ends as an unknown
    // word.
    const bool tapped = word.size() > 1 && word[0] == '+';
    for (std::size_t k = 0; k < kKeyCount; ++k) {
      if (std::string_view(word).substr(tapped ? 1 : 0) == kKeyNames[k]) {
        (tapped ? d.taps : d.keys)[k] = true;
        known = true;
      }
    }
    // Game key names are tried before the words below, so a word that is one of them never reaches
    // those branches.
    if (known) continue;
    if (word.rfind("key:", 0) == 0 || word.rfind("+key:", 0) == 0) {
      // Skips "+key:" (5 characters) or "key:" (4). The name is not checked against the known keys
      // here.
      std::string name = word.substr(tapped ? 5 : 4);
      if (name.empty()) throw ScriptError(line, "key: needs a key's name, as in key:J");
      // A name with a space ("Left Shift") is written with an underscore in its place.
      std::replace(name.begin(), name.end(), '_', ' ');
      (tapped ? d.tapped_keyboard_keys : d.keyboard_keys).push_back(name);
    } else if (word[0] == '@')
      read_pointer(word, d, line);
    else if (word == "down")
      d.down = true;
    else if (word == "tap")
      d.tap = true;
    else if (word == "close")
      d.close = true;
    else if (word == "unfocus")
      d.unfocus = true;
    else if (word.rfind("text:", 0) == 0 && word.size() > 5)
      d.typed += word.substr(5);
    else if (word == "backspace")
      ++d.erased;
    else if (word.rfind("dummy:", 0) == 0)
      read_dummy_mode(word, d, line);
    else if (!read_seat_word(word, d) && !read_pad_word(word, d, line))
      throw ScriptError(line, "unknown word '" + quoted_for_terminal(word) + "'");
  }
  return d;
}

}  // namespace

std::vector<Directive> parse_script(std::istream& in) {
  std::vector<Directive> script;
  std::string text;
  int line = 0;
  std::array<bool, kScriptPads> plugged{};
  while (std::getline(in, text)) {
    // Blank and comment lines are counted too, so errors give the line's place in the text.
    ++line;
    // A # cuts the line wherever it stands, even inside a text: word.
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    // Skipping blank lines here means read_line always finds a first word. The \r covers blank
    // lines with Windows line ends.
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    script.push_back(read_line(text, line));
    check_pads(script.back(), plugged, line);
  }
  return script;
}

// Looking at plug alone is enough for a parsed script, since check_pads refuses buttons on a pad
// that no line has plugged in.
bool uses_pads(const std::vector<Directive>& script) {
  for (const Directive& d : script)
    for (std::size_t n = 0; n < kScriptPads; ++n)
      if (d.plug[n]) return true;
  return false;
}

Input input_for(const Directive& d, long nth, ScriptCarry& carry) {
  // A directive without a pointer word keeps the last position, even one set many lines earlier.
  if (d.moves_pointer) {
    carry.pointer_x = d.pointer_x;
    carry.pointer_y = d.pointer_y;
  }
  Input input;
  input.keys = d.keys;
  if (nth == 0) input.key_pressed = d.taps;
  // A key let go at the end of the last tick and held in this one went down again: a new press.
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    if (input.keys[k] && carry.let_go[k]) input.key_pressed[k] = true;
    // Set only by a tap without a hold. If a key is tapped in one tick and held in the next two,
    // the first sets let_go, the second reports a new press and clears it, and the third reports
    // none.
    carry.let_go[k] = input.key_pressed[k] && !input.keys[k];
  }
  input.pointer_x = carry.pointer_x;
  input.pointer_y = carry.pointer_y;
  input.button_held = d.down;
  input.button_pressed = d.tap && nth == 0;
  input.close_requested = d.close && nth == 0;
  // These happen once per line, on its first tick; otherwise "20 text:ab" would type ab twenty
  // times.
  if (nth == 0) {
    input.focus_lost = d.unfocus;
    input.seat_emptied = d.seat_emptied;
    input.seat_filled = d.seat_filled;
    input.typed = d.typed;
    input.erased = d.erased;
    input.dummy_mode = d.dummy_mode;
  }
  return input;
}

}  // namespace brakmor::sim
