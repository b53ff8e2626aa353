#include "runner_frames.h"

#include <fstream>
#include <stdexcept>

#include "child_process.h"
#include "temp_dir.h"

namespace brakmor::e2e {

namespace {

// Runs the runner in `dir` on `input` (its last words: a script, or --replay and a file) after `options`.
void run_runner(const TempDir& dir, const std::vector<std::string>& options, const std::vector<std::string>& input,
                const std::string& script) {
  // The runner reads sprites/ from where it starts, as the game does.
  std::filesystem::create_directory_symlink(std::filesystem::path(BRAKMOR_BUILD_DIR) / "sprites",
                                            dir.path() / "sprites");
  std::ofstream(dir.path() / "script.txt") << script;

  Launch launch;
  launch.argv = {BRAKMOR_SIM};
  launch.argv.insert(launch.argv.end(), options.begin(), options.end());
  launch.argv.insert(launch.argv.end(), input.begin(), input.end());
  launch.directory = dir.path();
  launch.environment["SDL_VIDEODRIVER"] = "dummy";
  launch.environment["SDL_AUDIODRIVER"] = "dummy";
  launch.errors = dir.path() / "errors.txt";
  // A test may start ten runners at once on a machine already busy; each still ends by itself.
  const Ending ending = run_to_end(launch, std::chrono::minutes(5));
  if (!ending.exited || ending.code != 0)
    throw std::runtime_error("brakmor-sim " + ending.describe() + ":\n" + read_file(dir.path() / "errors.txt"));
}

// The runner's shots after `ticks` of `input`.
std::vector<Frame> shots_of(const std::vector<std::string>& input, const std::string& script,
                            const std::vector<long>& ticks, const std::vector<std::string>& options = {}) {
  TempDir dir;
  std::vector<std::string> shots = options;
  for (long tick : ticks) {
    shots.push_back("--shot");
    shots.push_back(std::to_string(tick) + ":" + "shot" + std::to_string(tick) + ".png");
  }
  run_runner(dir, shots, input, script);
  std::vector<Frame> frames;
  for (long tick : ticks) frames.push_back(load_png(dir.path() / ("shot" + std::to_string(tick) + ".png")));
  return frames;
}

}  // namespace

std::vector<Frame> runner_frames(const std::string& script, const std::vector<long>& ticks) {
  return shots_of({"script.txt"}, script, ticks);
}

std::vector<Frame> runner_frames_given(const std::vector<std::string>& options, const std::string& script,
                                       const std::vector<long>& ticks) {
  return shots_of({"script.txt"}, script, ticks, options);
}

std::vector<Frame> replay_frames(const std::filesystem::path& replay, const std::vector<long>& ticks) {
  return shots_of({"--replay", std::filesystem::absolute(replay).string()}, "", ticks);
}

std::string replay_trace(const std::filesystem::path& replay) {
  TempDir dir;
  run_runner(dir, {"--trace", "trace.jsonl"}, {"--replay", std::filesystem::absolute(replay).string()}, "");
  return read_file(dir.path() / "trace.jsonl");
}

}  // namespace brakmor::e2e
