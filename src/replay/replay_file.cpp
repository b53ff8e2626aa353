/*
 * Turns recorded input into replay text and reads it back. Writing walks the ticks once and folds
 * runs of equal input into one directive, keeping ticks with a one-time event apart. Reading
 * checks the two header lines, parses the options, then hands the whole file to the script parser.
 * ReplayRecorder writes through the same function, so what it collects comes out in the form
 * read_replay takes.
 */
#include "replay/replay_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/file_problem.h"
#include "platform/key_bindings.h"

namespace brakmor::replay {

namespace {

constexpr const char* kHeader = "#! brakmor replay ";

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A tick merged into a run leaves no text of its own, so a difference missed here would vanish
// from the replay.
bool same(const Input& a, const Input& b) {
  return a.keys == b.keys && a.key_pressed == b.key_pressed && a.button_held == b.button_held &&
         a.button_pressed == b.button_pressed && a.pointer_x == b.pointer_x && a.pointer_y == b.pointer_y &&
         a.close_requested == b.close_requested && a.focus_lost == b.focus_lost && a.seat_emptied == b.seat_emptied &&
         a.seat_filled == b.seat_filled && a.scancode_pressed == b.scancode_pressed && a.typed == b.typed &&
         a.erased == b.erased && a.dummy_mode == b.dummy_mode;
}

// What was typed, as a script's text: word carries it: spaces and # cannot stand in a script's word, and
// no field takes them.
std::string typed_word(const std::string& typed) {
  // The cast keeps bytes of 0x80 and up, such as those of UTF-8 letters; where char is signed they
  // would compare as negative and be dropped. "a #b" becomes "ab".
  std::string word;
  for (char c : typed)
    if (static_cast<unsigned char>(c) > 0x20 && c != '#' && c != 0x7F) word += c;
  return word;
}

// Something the window tells the game once: it belongs to the first tick of a line, so the line is one tick.
bool once_only(const Input& in) {
  const auto any = [](const auto& flags) { return std::ranges::find(flags, true) != flags.end(); };
  return in.button_pressed || in.close_requested || in.focus_lost || any(in.key_pressed) || any(in.seat_emptied) ||
         any(in.seat_filled) || in.scancode_pressed != 0 || !in.typed.empty() || in.erased != 0 ||
         !in.dummy_mode.empty();
}

}  // namespace

Replay read_replay(const std::string& file) {
  if (const auto problem = file_problem(file)) throw ReplayError(file, *problem);
  std::ifstream in(file);
  if (!in) throw ReplayError(file, "cannot be read");
  std::string header, options;
  if (!std::getline(in, header) || header.rfind(kHeader, 0) != 0)
    throw ReplayError(file, 1, "not a replay: the first line must be '#! brakmor replay 1'");
  const std::string version = header.substr(std::string(kHeader).size());
  if (version != std::to_string(kReplayFormat)) {
    // Digits are read as a number only up to eight of them, so stoi cannot overflow: "2" is
    // reported as newer, while "1x", an empty version or a nine-digit one is unknown.
    if (version.find_first_not_of("0123456789") == std::string::npos && !version.empty() && version.size() < 9 &&
        std::stoi(version) > kReplayFormat)
      throw ReplayError(file, 1, "replay format " + version + " is newer than this game reads (1)");
    throw ReplayError(file, 1, "unknown replay format '" + quoted_for_terminal(version) + "'");
  }
  if (!std::getline(in, options) || options.rfind("#! ", 0) != 0)
    throw ReplayError(file, 2, "the second line must be '#! ' and the options of the run");

  Replay replay;
  try {
    replay.setup = parse_setup(words_of(options.substr(3)));
  } catch (const SetupError& e) {
    throw ReplayError(file, 2, e.what());
  }

  // The script is parsed from the top, headers included, so the parser's line numbers match the
  // file's. clear() drops the end-of-file flag that getline leaves when the options end the file
  // without a newline.
  in.clear();
  in.seekg(0);
  try {
    replay.script = sim::parse_script(in);
  } catch (const sim::ScriptError& e) {
    throw ReplayError(file, e.line(), e.reason());
  }
  return replay;
}

std::string replay_text(const ReplaySetup& setup, const std::vector<Input>& inputs) {
  std::ostringstream out;
  out << kHeader << kReplayFormat << '\n';
  out << "#! " << setup_line(setup) << '\n';

  // The pointer is written only when it moves, starting from 0,0: ticks at 0,0, then 5,7, then 5,7
  // with another key held give no @ word, "@5,7", and none again.
  int pointer_x = 0, pointer_y = 0;
  for (std::size_t i = 0; i < inputs.size();) {
    const Input& in = inputs[i];
    std::size_t run = 1;
    // Two equal taps in a row become two lines, while three equal ticks of a held key become one
    // line starting with 3. Testing the first tick is enough, since a later one with an event
    // differs from it in same().
    if (!once_only(in))
      while (i + run < inputs.size() && same(inputs[i + run], in)) ++run;
    out << run;
    for (std::size_t k = 0; k < kKeyCount; ++k)
      if (in.keys[k]) out << ' ' << sim::kKeyNames[k];
    for (std::size_t k = 0; k < kKeyCount; ++k)
      if (in.key_pressed[k]) out << " +" << sim::kKeyNames[k];
    // The keyboard key itself, by SDL's name with an underscore for a space: kept only where the Controls
    // page was listening for it (see as_recorded).
    if (in.scancode_pressed != 0) {
      std::string name = name_of(static_cast<SDL_Scancode>(in.scancode_pressed));
      std::ranges::replace(name, ' ', '_');
      if (!name.empty()) out << " +key:" << name;
    }
    if (in.pointer_x != pointer_x || in.pointer_y != pointer_y) {
      out << " @" << in.pointer_x << ',' << in.pointer_y;
      pointer_x = in.pointer_x;
      pointer_y = in.pointer_y;
    }
    if (in.button_held) out << " down";
    if (in.button_pressed) out << " tap";
    if (in.close_requested) out << " close";
    if (in.focus_lost) out << " unfocus";
    for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
      if (in.seat_emptied[seat]) out << " seat" << seat + 1 << "-emptied";
      if (in.seat_filled[seat]) out << " seat" << seat + 1 << "-filled";
    }
    if (const std::string word = typed_word(in.typed); !word.empty()) out << " text:" << word;
    for (int n = 0; n < in.erased; ++n) out << " backspace";
    if (!in.dummy_mode.empty()) out << " dummy:" << typed_word(in.dummy_mode);
    out << '\n';
    i += run;
  }
  return out.str();
}

Input as_recorded(const Input& taken, bool listening_before) {
  Input kept = taken;
  if (!listening_before) kept.scancode_pressed = 0;
  return kept;
}

bool ReplayRecorder::write(const std::string& file) const {
  std::ofstream out(file);
  out << text();
  // Output is buffered, so a failed write may not show before the flush; a file that did not open
  // gives false here as well.
  return static_cast<bool>(out.flush());
}

}  // namespace brakmor::replay
