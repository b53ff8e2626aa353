#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "common/input.h"
#include "sim/options.h"
#include "sim/script.h"

namespace brakmor::sim {

// A replay is a runner script with a two-line header: "#! brakmor replay 1", then "#! " and the
// options that set the game up (--seed, --size, and --fight / --second for a fight started directly).
// Both header lines are comments to the script parser, so every replay is also a script.
inline constexpr int kReplayFormat = 1;

// A replay that cannot be played; what() reads "FILE:LINE: reason".
class ReplayError : public std::runtime_error {
 public:
  ReplayError(const std::string& file, int line, const std::string& reason)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason) {}
};

struct Replay {
  Options setup;  // only seed, size, fight and second are ever taken from a file
  std::vector<Directive> script;
};

// Reads a replay. Its options line may only set the game up: a replay names no file to write.
Replay read_replay(const std::string& file);

// Collects the input of every tick and writes them as a replay, one directive per run of equal input.
class ReplayRecorder {
 public:
  explicit ReplayRecorder(const Options& setup) : setup_(setup) {}
  void add(const Input& input) { inputs_.push_back(input); }
  std::string text() const;
  // Writes the replay; false when the file cannot be written.
  bool write(const std::string& file) const;

 private:
  Options setup_;
  std::vector<Input> inputs_;
};

}  // namespace brakmor::sim
