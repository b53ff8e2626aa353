#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "common/input.h"
#include "common/terminal_text.h"
#include "replay/replay_setup.h"
#include "script/script.h"

namespace brakmor::replay {

// A replay is a runner script with a two-line header: "#! brakmor replay 1", then "#! " and the
// options that set the game up (--seed, --size, and --fight / --second for a fight started directly).
// Both header lines are comments to the script parser, so every replay is also a script.
inline constexpr int kReplayFormat = 1;

// A replay that cannot be played; what() reads "FILE:LINE: reason", or "FILE: reason" when no line was
// read. The reason quotes what it shows of the file already.
class ReplayError : public std::runtime_error {
 public:
  ReplayError(const std::string& file, int line, const std::string& reason)
      : std::runtime_error(quoted_file_name(file) + ":" + std::to_string(line) + ": " + reason) {}
  ReplayError(const std::string& file, const std::string& reason)
      : std::runtime_error(quoted_file_name(file) + ": " + reason) {}
};

struct Replay {
  ReplaySetup setup;
  std::vector<sim::Directive> script;
};

// Reads a replay. Its options line may only set the game up: a replay names no file to write.
Replay read_replay(const std::string& file);

// The replay of a run set up by `setup` that took `inputs`, one directive per run of equal input.
std::string replay_text(const ReplaySetup& setup, const std::vector<Input>& inputs);

// Collects the input of every tick as the game took it, and writes them as a replay.
// A tick's input as a replay keeps it: the keyboard key pressed, by its scancode, only in a tick that
// began with the settings' Controls page listening for a key, the one place it counts. Elsewhere the
// game keys it drove are the whole of it (and a replay of another player's bindings must not read it).
Input as_recorded(const Input& taken, bool listening_before);

class ReplayRecorder {
 public:
  explicit ReplayRecorder(const ReplaySetup& setup) : setup_(setup) {}
  void add(const Input& input) { inputs_.push_back(input); }
  const std::vector<Input>& inputs() const { return inputs_; }
  const ReplaySetup& setup() const { return setup_; }
  std::string text() const { return replay_text(setup_, inputs_); }
  // Writes the replay; false when the file cannot be written.
  bool write(const std::string& file) const;

 private:
  ReplaySetup setup_;
  std::vector<Input> inputs_;
};

}  // namespace brakmor::replay
