/*
 * Reads replays and writes them as text: two header lines, then script lines that each cover one
 * or more ticks. read_replay checks the header, lets parse_options read the options line and then
 * hands the whole file to parse_script. ReplayRecorder goes the other way, folding the inputs it
 * collected into as few lines as their presses allow.
 */
#include "sim/replay.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace brakmor::sim {

namespace {

// The trailing space belongs to the match, so what follows it is the bare version.
constexpr const char* kHeader = "#! brakmor replay ";
// text() uses the fight's roster numbers as indices here without a check, so the order must follow
// the roster and the numbers must be 0 to 2.
constexpr const char* kKindNames[] = {"Rumble", "Rak", "Glaid"};

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// text() writes a run from its first input alone, so a field it writes must be compared here too,
// or a change in it would vanish inside a run.
bool same(const Input& a, const Input& b) {
  return a.keys == b.keys && a.key_pressed == b.key_pressed && a.button_held == b.button_held &&
         a.button_pressed == b.button_pressed && a.pointer_x == b.pointer_x && a.pointer_y == b.pointer_y &&
         a.close_requested == b.close_requested;
}

}  // namespace

Replay read_replay(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ReplayError(file, 0, "cannot read the file");
  std::string header, options;
  if (!std::getline(in, header) || header.rfind(kHeader, 0) != 0)
    throw ReplayError(file, 1, "not a replay: the first line must be '#! brakmor replay 1'");
  const std::string version = header.substr(std::string(kHeader).size());
  if (version != std::to_string(kReplayFormat)) {
    // At most eight digits reach std::stoi, which keeps the value within int; anything longer is
    // reported as an unknown format.
    if (version.find_first_not_of("0123456789") == std::string::npos && !version.empty() && version.size() < 9 &&
        std::stoi(version) > kReplayFormat)
      throw ReplayError(file, 1, "replay format " + version + " is newer than this game reads (1)");
    throw ReplayError(file, 1, "unknown replay format '" + version + "'");
  }
  if (!std::getline(in, options) || options.rfind("#! ", 0) != 0)
    throw ReplayError(file, 2, "the second line must be '#! ' and the options of the run");

  Replay replay;
  const std::vector<std::string> words = words_of(options.substr(3));
  // parse_options would also accept options that name files to write, such as --trace or --record,
  // so the words are limited before it sees them.
  for (const std::string& w : words) {
    if (w.rfind("--", 0) == 0 && w != "--seed" && w != "--size" && w != "--fight" && w != "--second")
      throw ReplayError(file, 2, "a replay may only set --seed, --size, --fight and --second, not '" + w + "'");
  }
  try {
    replay.setup = parse_options(words);
  } catch (const UsageError& e) {
    throw ReplayError(file, 2, e.what());
  }
  // parse_options takes a bare word as the script's name, so anything but the default "-" means a
  // stray word.
  if (replay.setup.script != "-") throw ReplayError(file, 2, "unexpected word '" + replay.setup.script + "'");

  // The script is read again from the top, header included, so that the line numbers in its errors
  // are the file's own. clear() first drops any end-of-file state left by a file that stops after
  // its header.
  in.clear();
  in.seekg(0);
  try {
    replay.script = parse_script(in);
  } catch (const ScriptError& e) {
    throw ReplayError(file, e.line(), e.reason());
  }
  return replay;
}

std::string ReplayRecorder::text() const {
  std::ostringstream out;
  out << kHeader << kReplayFormat << '\n';
  out << "#! --seed " << setup_.seed;
  const auto size = setup_.size.value_or(std::pair{1200, 800});
  out << " --size " << size.first << 'x' << size.second;
  if (setup_.fight) out << " --fight " << kKindNames[setup_.fight->first] << ',' << kKindNames[setup_.fight->second];
  if (setup_.second) out << " --second";
  out << '\n';

  // The pointer is written only when it moves, counted from 0,0, so a reader must start there and
  // carry the last position on.
  int pointer_x = 0, pointer_y = 0;
  for (std::size_t i = 0; i < inputs_.size();) {
    const Input& in = inputs_[i];
    // A press, a key tap or a close request belongs to the first tick of a line, so it never spans more.
    const bool tapped = std::ranges::find(in.key_pressed, true) != in.key_pressed.end();
    // Three equal ticks without a press become one line starting with 3. A tick with a press stays
    // alone, and the held ticks after it start a new line, as their pressed flags differ.
    std::size_t run = 1;
    if (!in.button_pressed && !in.close_requested && !tapped)
      while (i + run < inputs_.size() && same(inputs_[i + run], in)) ++run;
    out << run;
    for (std::size_t k = 0; k < kKeyCount; ++k)
      if (in.keys[k]) out << ' ' << kKeyNames[k];
    for (std::size_t k = 0; k < kKeyCount; ++k)
      if (in.key_pressed[k]) out << " +" << kKeyNames[k];
    if (in.pointer_x != pointer_x || in.pointer_y != pointer_y) {
      out << " @" << in.pointer_x << ',' << in.pointer_y;
      pointer_x = in.pointer_x;
      pointer_y = in.pointer_y;
    }
    if (in.button_held) out << " down";
    if (in.button_pressed) out << " tap";
    if (in.close_requested) out << " close";
    out << '\n';
    i += run;
  }
  return out.str();
}

bool ReplayRecorder::write(const std::string& file) const {
  std::ofstream out(file);
  out << text();
  // Flushing before the test brings out errors the buffer still hides, such as a full disk; a file
  // that never opened gives false as well.
  return static_cast<bool>(out.flush());
}

}  // namespace brakmor::sim
