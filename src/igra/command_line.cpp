#include "igra/command_line.h"

#include <algorithm>
#include <cctype>

namespace brakmor {

namespace {

// A port as the player types it: digits only, 1 to 65535.
std::uint16_t port_number(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 5 &&
                      std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
  const long value = digits ? std::stol(text) : 0;
  if (value < 1 || value > 65535) throw GameUsageError("bad port " + text + ": a number from 1 to 65535");
  return static_cast<std::uint16_t>(value);
}

// HOST or HOST:PORT; the host is a name or an address, never empty, never an option.
OnlineAddress join_address(const std::string& text) {
  OnlineAddress where;
  const std::size_t colon = text.rfind(':');
  where.host = colon == std::string::npos ? text : text.substr(0, colon);
  if (colon != std::string::npos) where.port = port_number(text.substr(colon + 1));
  const bool plain = std::ranges::all_of(
      where.host, [](unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_'; });
  if (where.host.empty() || where.host.starts_with("-") || !plain)
    throw GameUsageError("bad address " + text + ": give HOST or HOST:PORT");
  return where;
}

}  // namespace

GameCommand parse_command_line(const std::vector<std::string>& args, OnlineAddress* online) {
  if (args.empty()) return GameCommand::Play;
  const std::string& first = args.front();
  if (args.size() == 1 && (first == "--help" || first == "-h")) return GameCommand::Help;
  if (args.size() == 1 && first == "--version") return GameCommand::Version;
  if (first == "--host" && args.size() <= 2) {
    OnlineAddress where;
    if (args.size() == 2) where.port = port_number(args[1]);
    if (online) *online = where;
    return GameCommand::Host;
  }
  if (first == "--join") {
    if (args.size() != 2) throw GameUsageError("--join needs one HOST[:PORT]");
    const OnlineAddress where = join_address(args[1]);
    if (online) *online = where;
    return GameCommand::Join;
  }
  for (const std::string& arg : args) {
    if (arg != "--help" && arg != "-h" && arg != "--version" && arg != "--host")
      throw GameUsageError(arg.starts_with("-") ? "unknown option " + arg : "unexpected argument " + arg);
  }
  throw GameUsageError("one option at a time");
}

std::string game_help() {
  return std::string(kGameUsage) +
         "\n"
         "Brakmor, a small two-dimensional side-view fighting game: player one against the computer\n"
         "or a second player on the same keyboard, or another player online.\n"
         "\n"
         "  -h, --help         print this help and exit\n"
         "  --version          print the version and exit\n"
         "  --host [PORT]      host an online fight on UDP port PORT (7510 if not given) and wait for\n"
         "                     one player to join\n"
         "  --join HOST[:PORT] join the online fight hosted on HOST (port 7510 if not given)\n"
         "\n"
         "Player one: F and H walk, T jumps, X attacks. Second player: the arrows walk and jump, K attacks.\n"
         "Online, each player fights with player one's keys on their own machine.\n"
         "Menus take the mouse; Space returns from a finished fight.\n"
         "\n"
         "The pictures are read from the first of these folders that holds sprites/: the current folder,\n"
         "the program's own folder, the installed data folder (share/brakmor beside the program's bin/),\n"
         "then brakmor/ under each folder of $XDG_DATA_DIRS.\n"
         "\n"
         "Exit status: 0 when the game was closed, 1 when it could not start, 2 for a bad command line,\n"
         "3 when an online session could not be opened (the port is taken, the host cannot be found).\n";
}

}  // namespace brakmor
