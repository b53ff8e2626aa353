#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brakmor::faults {

struct ChildRun {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::filesystem::path dir;      // where it runs; its output goes to out.txt and err.txt there
  // Changes to this process's environment: a value sets the variable, nullopt removes it.
  std::map<std::string, std::optional<std::string>> environment;
  std::string input;  // its standard input
};

struct ChildEnd {
  bool exited = false;
  int status = -1;       // the exit status, when it exited
  int signal = 0;        // the signal that ended it, when one did
  bool overran = false;  // still running at the limit, so killed
  std::string out;
  std::string err;
  std::string describe() const;
};

// Runs a program to its end. One that still runs after a minute is killed and reported as such: the game
// then got past a broken picture and sits in its main loop.
ChildEnd run_child(const ChildRun& run);

}  // namespace brakmor::faults
