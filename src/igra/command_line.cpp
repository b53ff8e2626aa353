#include "igra/command_line.h"

namespace brakmor {

GameOptions parse_command_line(const std::vector<std::string>& args) {
  GameOptions options;
  int asked = 0;  // --help, --version, --record and --replay each ask for the whole run
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--record" || arg == "--replay") {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("-"))
        throw GameUsageError(arg + " needs a file name");
      (arg == "--record" ? options.record : options.replay) = args[++i];
    } else if (arg == "--help" || arg == "-h") {
      options.command = GameCommand::Help;
    } else if (arg == "--version") {
      options.command = GameCommand::Version;
    } else {
      throw GameUsageError(arg.starts_with("-") ? "unknown option " + arg : "unexpected argument " + arg);
    }
    ++asked;
  }
  if (asked > 1) throw GameUsageError("one option at a time");
  return options;
}

std::string game_help() {
  return std::string(kGameUsage) +
         "\n"
         "Brakmor, a small two-dimensional side-view fighting game: player one against the computer\n"
         "or a second player on the same keyboard.\n"
         "\n"
         "  -h, --help       print this help and exit\n"
         "  --version        print the version and exit\n"
         "  --record FILE    play, and write the whole session to FILE as a replay when the game ends\n"
         "  --replay FILE    watch a replay in the window at normal speed; Space or Escape leaves\n"
         "\n"
         "Player one: F and H walk, T jumps, X attacks. Second player: the arrows walk and jump, K attacks.\n"
         "Menus take the mouse; Space returns from a finished fight.\n"
         "\n"
         "Every session with a fight is kept as a replay, from its start to the end of its last fight, in\n"
         "$XDG_DATA_HOME/brakmor/replays/ (~/.local/share/brakmor/replays/ when that is unset); the newest\n"
         "20 are kept. brakmor-sim --replay FILE plays one headless.\n"
         "\n"
         "The pictures are read from the first of these folders that holds sprites/: the current folder,\n"
         "the program's own folder, the installed data folder (share/brakmor beside the program's bin/),\n"
         "then brakmor/ under each folder of $XDG_DATA_DIRS.\n";
}

}  // namespace brakmor
