/*
 * Turns the argument list into GameOptions, or throws GameUsageError with the text to show.
 * parse_command_line walks the arguments with one index, and an option that takes a value moves
 * that index on to it. Options that modify a run skip the count at the end of the loop, while
 * those that ask for a whole run reach it. Rules about combinations wait until after the loop, so
 * the order of the options on the line does not matter to them.
 */
#include "igra/command_line.h"

#include <algorithm>
#include <cctype>

#include "common/input_delay.h"
#include "common/terminal_text.h"
#include "roster/roster.h"

namespace brakmor {

namespace {

// The address rules, as a usage error of the command line.
std::uint16_t port_argument(const std::string& text) {
  try {
    // Only an AddressError is turned into a usage error, with its wording kept; any other
    // exception passes through.
    return port_number(text);
  } catch (const AddressError& e) {
    throw GameUsageError(e.what());
  }
}

OnlineAddress join_argument(const std::string& text) {
  try {
    return join_address(text);
  } catch (const AddressError& e) {
    throw GameUsageError(e.what());
  }
}

// A match option's value: one of its words, or a usage error naming them.
template <typename T>
T match_word(const std::vector<std::string>& args, std::size_t& i, std::optional<T> (*named)(std::string_view),
             const char* words) {
  // A reference into the argument list, so it still names the option in the last message after the
  // index has moved. On return the index stands on the value, and the caller's loop steps past it.
  const std::string& arg = args[i];
  // Only a missing argument is refused here. One that starts with a dash is still taken as the
  // value, so in "--rounds --clock" the word "--clock" is what gets looked up.
  if (i + 1 >= args.size()) throw GameUsageError(arg + " needs a value: " + words);
  const std::string& value = args[++i];
  if (const std::optional<T> v = named(value)) return *v;
  throw GameUsageError("bad value for " + arg + ": " + words);
}

// KIND1,KIND2 by the roster's names.
std::pair<int, int> training_pairing(const std::string& text) {
  std::string names;
  for (const RosterEntry& e : kRoster) {
    if (!names.empty()) names += ", ";
    names += e.name;
  }
  // Without a comma both indices become -1 and fail the one check below, as an unknown name does.
  // The text is split at the first comma, so "A,B,C" looks up "A" and "B,C".
  const auto comma = text.find(',');
  const int first = comma == std::string::npos ? -1 : roster_index(std::string_view(text).substr(0, comma));
  const int second = comma == std::string::npos ? -1 : roster_index(std::string_view(text).substr(comma + 1));
  if (first < 0 || second < 0)
    throw GameUsageError("--training takes KIND1,KIND2 of " + names + ", not " + quoted_for_terminal(text));
  return {first, second};
}

}  // namespace

GameOptions parse_command_line(const std::vector<std::string>& args) {
  GameOptions options;
  int asked = 0;  // --help, --version, --record, --replay, --host and --join each ask for the whole run
  bool routed = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // For options whose value may be left out: the next argument counts as a value unless it
    // starts with a dash. "--host --rounds 3" therefore hosts on the default port and still reads
    // the rounds.
    const bool has_value = i + 1 < args.size() && !args[i + 1].starts_with("-");
    // The match's options go with any run; they are not a run of their own.
    if (arg == "--rounds") {
      options.rounds = match_word(args, i, rounds_named, "1, 3 or 5");
      continue;
    }
    if (arg == "--clock") {
      options.clock_seconds = match_word(args, i, clock_named, "0 (off), 60 or 99");
      continue;
    }
    if (arg == "--computer") {
      options.computer = match_word(args, i, strength_named, "easy, normal or hard");
      continue;
    }
    if (arg == "--input-delay") {
      // Online play's delay goes with --host or --join (or the Online screen's sessions): no run of its own.
      if (i + 1 >= args.size()) throw GameUsageError("--input-delay needs a value: 0 to 3 or auto");
      const std::string& value = args[++i];
      // An empty result marks a word that was not understood, which the next test turns into an
      // error; auto arrives as a value like the numbers.
      options.input_delay = input_delay_named(value);
      if (!options.input_delay)
        throw GameUsageError("bad value for --input-delay: 0 to 3 or auto, not " + quoted_for_terminal(value));
      continue;
    }
    if (arg == "--router") {
      // How hosting reaches the router goes with --host; it does not count as a run of its own.
      if (!has_value) throw GameUsageError("--router needs off or a router's http:// address");
      const std::string& how = args[++i];
      if (how == "off")
        options.ask_router = false;
      else if (how.starts_with("http://") && how.size() > 7 && how.size() <= 1024 &&
               std::ranges::all_of(how, [](unsigned char c) { return c > 0x20 && c < 0x7F; }))
        options.router_url = how;
      else
        throw GameUsageError("bad router " + quoted_for_terminal(how) + ": give off or an http:// address");
      // Remembered for the check after the loop, because --host may come later on the line than
      // --router.
      routed = true;
      continue;
    }
    if (arg == "--training") {
      // Training goes with --record and the match's options; it is a run of its own beside the others.
      if (options.training) throw GameUsageError("--training, once");
      options.training = true;
      // Without a pairing training_fight stays empty, which is how a start on the selection is
      // told from a start in the fight.
      if (has_value) options.training_fight = training_pairing(args[++i]);
      continue;
    }
    if (arg == "--record" || arg == "--replay") {
      // An empty name is refused because an empty record or replay string stands for an option not
      // given; the checks below rely on that.
      if (!has_value || args[i + 1].empty()) throw GameUsageError(arg + " needs a file name");
      (arg == "--record" ? options.record : options.replay) = args[++i];
    } else if (arg == "--host") {
      options.command = GameCommand::Host;
      if (has_value) options.online.port = port_argument(args[++i]);
    } else if (arg == "--join") {
      // The host is required, so only its absence is tested here, and an argument with a leading
      // dash goes to the address rules.
      if (i + 1 >= args.size()) throw GameUsageError("--join needs one HOST[:PORT]");
      options.command = GameCommand::Join;
      options.online = join_argument(args[++i]);
    } else if (arg == "--help" || arg == "-h") {
      options.command = GameCommand::Help;
    } else if (arg == "--version") {
      options.command = GameCommand::Version;
    } else {
      throw GameUsageError(arg.starts_with("-") ? "unknown option " + arg : "unexpected argument " + arg);
    }
    // Reached only by the options that did not continue above. A repeated option counts again, so
    // "--record a --record b" makes 2 and is refused below, as is "--record a --host".
    ++asked;
  }
  if (asked > 1) throw GameUsageError("one option at a time");
  // Tests whether the options were given, not their numbers: "--clock 0" holds a value and counts
  // as given.
  const bool match_given = options.rounds || options.clock_seconds || options.computer;
  if (match_given && !options.replay.empty()) throw GameUsageError("a replay sets its own rounds, clock and computer");
  if (match_given && options.command == GameCommand::Join)
    throw GameUsageError("the host chooses the rounds, clock and computer: none with --join");
  if (options.input_delay && !options.replay.empty())
    throw GameUsageError("a replay plays no online fight: no --input-delay with --replay");
  if (options.input_delay && options.command == GameCommand::Join)
    throw GameUsageError("the host chooses the input delay: no --input-delay with --join");
  // Both forms of --router are refused without hosting, "off" included.
  if (routed && options.command != GameCommand::Host) throw GameUsageError("--router goes with --host");
  // --record and --replay both leave the command at Play. That lets training be recorded, and it
  // is why a replay needs its own test here.
  if (options.training && (options.command != GameCommand::Play || !options.replay.empty()))
    throw GameUsageError("--training goes with no other run: neither --help, --version, --replay, --host nor --join");
  return options;
}

// The port, ranges and defaults below are plain text, not taken from the constants or the parser,
// so a change to what parse_command_line accepts has to be made here too.
std::string game_help() {
  return std::string(kGameUsage) +
         "\n"
         "Brakmor, a small two-dimensional side-view fighting game: player one against the computer\n"
         "or a second player on the same keyboard, or another player online.\n"
         "\n"
         "  -h, --help         print this help and exit\n"
         "  --version          print the version and exit\n"
         "  --record FILE      play, and write the whole session to FILE as a replay when the game ends\n"
         "  --replay FILE      watch a replay in the window at normal speed; Space or Escape leaves,\n"
         "                     Return pauses, Right steps, Up/Down change the speed\n"
         "  --host [PORT]      host an online fight on UDP port PORT (7510 if not given) and wait for\n"
         "                     one player to join\n"
         "  --join HOST[:PORT] join the online fight hosted on HOST (port 7510 if not given)\n"
         "  --rounds N         fight best of N rounds: 1, 3 or 5 (with any of the above)\n"
         "  --clock S          S seconds a round: 0 (no clock), 60 or 99\n"
         "  --computer LEVEL   the computer plays easy, normal or hard\n"
         "  --router off|URL   with --host: by default hosting asks the router (UPnP, then NAT-PMP) to\n"
         "                     forward the port, and takes it back when hosting ends; off asks nothing,\n"
         "                     an http:// address asks that router without searching for one\n"
         "  --input-delay N|auto\n"
         "                     online: each player's keys act N ticks (0 to 3) after they are pressed;\n"
         "                     auto (the settings file's default) takes it from the round trip measured\n"
         "                     on the selection; the host's choice rules both machines\n"
         "  --training [KIND1,KIND2]\n"
         "                     start in training, against a dummy that nobody beats: on its selection, or\n"
         "                     with player one's fighter and the dummy's (Rumble, Rak or Glaid) at once\n"
         "\n"
         "Player one: F and H walk, T jumps, X attacks. Second player: the arrows walk and jump, K attacks.\n"
         "Online, each player fights with player one's keys on their own machine.\n"
         "Menus take the keys (arrows, Return, Space, Escape), a pad or the mouse; Space returns from a\n"
         "finished fight.\n"
         "\n"
         "Every session with a fight is kept as a replay, from its start to the end of its last fight, in\n"
         "$XDG_DATA_HOME/brakmor/replays/ (~/.local/share/brakmor/replays/ when that is unset); the newest\n"
         "20 are kept. Every online fight is kept there too. brakmor-sim --replay FILE plays one headless.\n"
         "\n"
         "The pictures are read from the first of these folders that holds sprites/: the current folder,\n"
         "the program's own folder, the installed data folder (share/brakmor beside the program's bin/),\n"
         "then brakmor/ under each folder of $XDG_DATA_DIRS.\n"
         "\n"
         "Exit status: 0 when the game was closed, 1 when it could not start, 2 for a bad command line,\n"
         "a replay that cannot be read or a recording that cannot be written, 3 when an online session\n"
         "could not be opened (the port is taken, the host cannot be found).\n";
}

}  // namespace brakmor
