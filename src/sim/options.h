#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace brakmor::sim {

struct Shot {
  long tick;
  std::string file;
};

// The runner's command line.
struct Options {
  unsigned seed = 1;
  std::optional<std::pair<int, int>> size;
  std::optional<std::pair<int, int>> fight;  // roster indices of player one and the opponent
  bool second = false;
  std::string trace_file;
  std::vector<Shot> shots;
  std::string script = "-";
  int synctest = 0;
  std::string replay;  // play this replay instead of a script
  std::string record;  // write the run's input here as a replay  // re-run this many ticks after every tick and compare
                       // checksums; 0 leaves it off
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Further back than a second of play a rollback will never go.
inline constexpr int kMaxSynctest = 20;

inline constexpr const char* kUsage =
    "usage: brakmor-sim [--seed N] [--size WxH] [--fight KIND1,KIND2] [--second] [--trace FILE] "
    "[--shot TICK:FILE.png ...] [--synctest K] [--record FILE] [--replay FILE | SCRIPT]";

Options parse_options(const std::vector<std::string>& args);

}  // namespace brakmor::sim
