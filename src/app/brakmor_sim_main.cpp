// brakmor-sim: the real game without a window or frame limiter, driven by a script.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "common/file_problem.h"
#include "common/terminal_text.h"
#include "frame_data/frame_data.h"
#include "frame_data/frame_data_text.h"
#include "platform/picture_memory.h"
#include "replay/replay_file.h"
#include "sim/online_run.h"
#include "sim/runner.h"

// The exit status is 2 for bad options, an unreadable replay or a bad script, 0 after frame data,
// and otherwise whatever run or run_online returns. Errors found here go to the error stream, so
// the standard output can be piped.
int main(int argc, char** argv) {
  using namespace brakmor::sim;
  using brakmor::file_problem, brakmor::quoted_file_name;
  brakmor::prepare_heap_for_pictures();
  Options options;
  try {
    // argv + 1 skips the program's own name.
    options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "brakmor-sim: " << e.what() << '\n' << kUsage << '\n';
    return 2;
  }
  if (options.frame_data) {
    // Measured afresh from the rules on every call: no pictures, no script, no window.
    const auto kinds = brakmor::frame_data::measure_roster();
    std::cout << (options.markdown ? brakmor::frame_data::as_markdown(kinds) : brakmor::frame_data::as_json(kinds));
    return 0;
  }
  std::vector<Directive> script;
  // A replay stands in for the script: this branch returns before options.script is opened or
  // options.online is looked at.
  if (!options.replay.empty()) {
    try {
      brakmor::replay::Replay replay = brakmor::replay::read_replay(options.replay);
      // The replay's own set-up wins: it is what reproduces the run.
      options.seed = replay.setup.seed;
      options.size = replay.setup.size;
      options.fight = replay.setup.fight;
      options.second = replay.setup.second;
      options.match = replay.setup.match;
      options.training = replay.setup.training;
      // The replay is local to this block, so its script is moved out rather than copied.
      script = std::move(replay.script);
    } catch (const brakmor::replay::ReplayError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
    return run(options, script, std::cout, std::cerr);
  }
  try {
    // A lone dash reads the script from standard input, which skips the file checks below.
    if (options.script == "-") {
      script = parse_script(std::cin);
    } else {
      std::optional<std::string> problem = file_problem(options.script);
      std::ifstream file(options.script);
      // The reason given by file_problem wins; the stream's own state only catches a file that
      // passed that check and still did not open.
      if (!problem && !file) problem = "cannot be read";
      if (problem) {
        std::cerr << "brakmor-sim: cannot read the script " << quoted_file_name(options.script) << ": " << *problem
                  << '\n';
        return 2;
      }
      script = parse_script(file);
    }
  } catch (const ScriptError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  if (options.online) return run_online(options, script, std::cout, std::cerr);
  return run(options, script, std::cout, std::cerr);
}
