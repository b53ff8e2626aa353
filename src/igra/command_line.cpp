#include "igra/command_line.h"

namespace brakmor {

GameCommand parse_command_line(const std::vector<std::string>& args) {
  if (args.empty()) return GameCommand::Play;
  const std::string& first = args.front();
  if (args.size() == 1 && (first == "--help" || first == "-h")) return GameCommand::Help;
  if (args.size() == 1 && first == "--version") return GameCommand::Version;
  for (const std::string& arg : args) {
    if (arg != "--help" && arg != "-h" && arg != "--version")
      throw GameUsageError(arg.starts_with("-") ? "unknown option " + arg : "unexpected argument " + arg);
  }
  throw GameUsageError("one option at a time");
}

std::string game_help() {
  return std::string(kGameUsage) +
         "\n"
         "Brakmor, a small two-dimensional side-view fighting game: player one against the computer\n"
         "or a second player on the same keyboard.\n"
         "\n"
         "  -h, --help   print this help and exit\n"
         "  --version    print the version and exit\n"
         "\n"
         "Player one: F and H walk, T jumps, X attacks. Second player: the arrows walk and jump, K attacks.\n"
         "Menus take the mouse; Space returns from a finished fight.\n"
         "\n"
         "The pictures are read from the first of these folders that holds sprites/: the current folder,\n"
         "the program's own folder, the installed data folder (share/brakmor beside the program's bin/),\n"
         "then brakmor/ under each folder of $XDG_DATA_DIRS.\n";
}

}  // namespace brakmor
