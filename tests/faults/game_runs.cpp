/*
 * Composes the arguments, environment and input script for the game or the runner, has run_child
 * run them in the farm's directory, and checks how the run ended. For the game it also collects
 * the window spy's file once the child is gone.
 */
#include "faults/game_runs.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace brakmor::faults {

namespace {

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

GameRun run_game(const SpriteFarm& farm, std::map<std::string, std::optional<std::string>> environment) {
  const std::filesystem::path spy = farm.dir() / "windows.txt";
  // try_emplace keeps a driver the caller chose, even a nullopt that removes it, while the two spy
  // variables below are overwritten.
  environment.try_emplace("SDL_VIDEODRIVER", "dummy");
  environment["LD_PRELOAD"] = BRAKMOR_WINDOW_SPY;
  environment["BRAKMOR_WINDOW_SPY"] = spy.string();
  GameRun run{run_child({{BRAKMOR_GAME}, farm.dir(), environment, ""}), ""};
  // A file that was never created reads as an empty string, the same as one with no windows in it.
  run.windows = slurp(spy);
  return run;
}

ChildEnd run_runner_to_start(const SpriteFarm& farm) {
  // Begin the fight (a press after a tick with the button up), then START held at the foot of the screen.
  const std::string script = "1 @300,300\n1 down\n1 @600,725 down\n1\n";
  return run_child({{BRAKMOR_SIM, "--trace", "trace.jsonl"}, farm.dir(), {{"SDL_VIDEODRIVER", "dummy"}}, script});
}

ChildEnd run_runner_fight(const SpriteFarm& farm, const std::string& pairing) {
  return run_child(
      {{BRAKMOR_SIM, "--fight", pairing, "--trace", "trace.jsonl"}, farm.dir(), {{"SDL_VIDEODRIVER", "dummy"}}, "5\n"});
}

::testing::AssertionResult stopped_naming(const ChildEnd& end, const std::string& program, const std::string& file) {
  const std::string start = program + ": sprites/" + file + ": ";
  if (!end.exited || end.status == 0) return ::testing::AssertionFailure() << "did not fail: " << end.describe();
  if (!end.out.empty()) return ::testing::AssertionFailure() << "wrote to stdout: " << end.describe();
  // One newline in total, standing last, means exactly one complete line. The count is tested
  // first, so back() is not reached on empty output.
  if (std::count(end.err.begin(), end.err.end(), '\n') != 1 || end.err.back() != '\n' || !end.err.starts_with(start))
    return ::testing::AssertionFailure() << "stderr is not one line starting '" << start << "': " << end.describe();
  return ::testing::AssertionSuccess();
}

}  // namespace brakmor::faults
