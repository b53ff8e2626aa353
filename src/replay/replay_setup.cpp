/*
 * Translates between the words of an options line and a ReplaySetup. parse_setup walks the words
 * and hands each value to a small reader that returns it or throws SetupError with a message fit
 * for the player; setup_line goes the other way. The two must stay in step: an option written by
 * one has to be accepted by the other, or recorded replays stop loading.
 */
#include "replay/replay_setup.h"

#include <charconv>
#include <sstream>

#include "common/terminal_text.h"
#include "roster/roster.h"

namespace brakmor::replay {

namespace {

// The size every session starts at, written when a run never changed it.
constexpr std::pair<int, int> kStartSize{1200, 800};

// "Rumble, Rak or Glaid"
std::string roster_names() {
  std::string names;
  // The separator goes before each name: none before the first, " or " before the last, a comma
  // before those between.
  for (int i = 0; i < kRosterSize; ++i)
    names += std::string(i == 0 ? "" : i + 1 == kRosterSize ? " or " : ", ") + std::string(kRoster[i].name);
  return names;
}

int roster_index_named(const std::string& kind) {
  if (const int index = roster_index(kind); index >= 0) return index;
  throw SetupError("unknown fighter '" + quoted_for_terminal(kind) + "' (" + roster_names() + ")");
}

}  // namespace

unsigned seed_named(const std::string& text) {
  // from_chars takes no leading space or plus sign, and no minus sign for an unsigned value. It
  // stops at the first character that does not fit, so "12x" leaves end short of the text and is
  // refused, as is a number too large for unsigned.
  unsigned value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw SetupError("--seed must be a whole number, not '" + quoted_for_terminal(text) + "'");
  return value;
}

std::pair<int, int> size_named(const std::string& text) {
  if (text == "800x700") return {800, 700};
  if (text == "1200x800") return {1200, 800};
  if (text == "1600x900") return {1600, 900};
  throw SetupError("--size must be 800x700, 1200x800 or 1600x900, not '" + quoted_for_terminal(text) + "'");
}

std::pair<int, int> pairing_named(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos)
    throw SetupError("--fight takes KIND1,KIND2, not '" + quoted_for_terminal(text) + "'");
  // The split is at the first comma, so in "A,B,C" the second name looked up is "B,C". An empty
  // half is looked up like any other name.
  return {roster_index_named(text.substr(0, comma)), roster_index_named(text.substr(comma + 1))};
}

// The index is not checked, so it must be from 0 to kRosterSize - 1, as roster_index_named
// returns.
std::string_view kind_name(int roster_index) { return kRoster[roster_index].name; }

int rounds_word(const std::string& text) {
  if (const auto rounds = rounds_named(text)) return *rounds;
  throw SetupError("--rounds must be 1, 3 or 5, not '" + quoted_for_terminal(text) + "'");
}

int clock_word(const std::string& text) {
  if (const auto seconds = clock_named(text)) return *seconds;
  throw SetupError("--clock must be 0 (off), 60 or 99 seconds, not '" + quoted_for_terminal(text) + "'");
}

ComputerStrength computer_word(const std::string& text) {
  if (const auto strength = strength_named(text)) return *strength;
  throw SetupError("--computer must be easy, normal or hard, not '" + quoted_for_terminal(text) + "'");
}

namespace {

bool is_setup_word(const std::string& word) {
  return word == "--seed" || word == "--size" || word == "--fight" || word == "--second" || word == "--rounds" ||
         word == "--clock" || word == "--computer" || word == "--training";
}

}  // namespace

// The first pass looks at words starting with "--" wherever they stand, even in the place of a
// value. The second reads from left to right, so an option given twice keeps its last value:
// "--seed 3 --seed 5" gives seed 5.
ReplaySetup parse_setup(const std::vector<std::string>& words) {
  // Anything that would write a file or change more than the set-up is refused before a word is read.
  for (const std::string& word : words)
    if (word.starts_with("--") && !is_setup_word(word))
      throw SetupError(
          "a replay may only set --seed, --size, --fight, --second, --rounds, --clock and --computer, not '" +
          quoted_for_terminal(word) + "'");
  ReplaySetup setup;
  std::string stray;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Steps i onto the value, so the loop goes on after it; a branch must call this exactly once.
    // An option that ends the line has nothing to step onto and is refused.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= words.size()) throw SetupError(word + " needs a value");
      return words[++i];
    };
    if (word == "--seed") {
      setup.seed = seed_named(value());
    } else if (word == "--size") {
      setup.size = size_named(value());
    } else if (word == "--fight") {
      setup.fight = pairing_named(value());
    } else if (word == "--second") {
      setup.second = true;
    } else if (word == "--training") {
      setup.training = true;
    } else if (word == "--rounds") {
      setup.match.rounds = rounds_word(value());
    } else if (word == "--clock") {
      setup.match.clock_seconds = clock_word(value());
    } else if (word == "--computer") {
      // Words with a single dash, such as "-x", pass the first check and are refused below. A lone
      // "-" is too short for that test and counts as a stray word.
      setup.match.computer = computer_word(value());
    } else if (word.size() > 1 && word[0] == '-') {
      throw SetupError("unknown option '" + quoted_for_terminal(word) + "'");
    } else if (!stray.empty()) {
      throw SetupError("only one script, not '" + quoted_for_terminal(word) + "' as well");
    } else {
      stray = word;
    }
  }
  // A lone "-" reads as the runner's standard input, which is where a replay's directives come from anyway.
  if (!stray.empty() && stray != "-") throw SetupError("unexpected word '" + quoted_for_terminal(stray) + "'");
  return setup;
}

// A setup without a size is written with the starting one, so reading the line back gives a set
// size. A default setup becomes "--seed 1 --size 1200x800".
std::string setup_line(const ReplaySetup& setup) {
  std::ostringstream out;
  const auto size = setup.size.value_or(kStartSize);
  out << "--seed " << setup.seed << " --size " << size.first << 'x' << size.second;
  if (setup.fight) out << " --fight " << kind_name(setup.fight->first) << ',' << kind_name(setup.fight->second);
  if (setup.second) out << " --second";
  // An option left out is read back as the default of MatchOptions, so a change to those defaults
  // changes what replays already written mean.
  const MatchOptions plain;
  if (setup.match.rounds != plain.rounds) out << " --rounds " << setup.match.rounds;
  if (setup.match.clock_seconds != plain.clock_seconds) out << " --clock " << setup.match.clock_seconds;
  if (setup.match.computer != plain.computer) out << " --computer " << strength_name(setup.match.computer);
  if (setup.training) out << " --training";
  return out.str();
}

}  // namespace brakmor::replay
