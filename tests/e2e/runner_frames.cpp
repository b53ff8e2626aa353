#include "runner_frames.h"

#include <fstream>
#include <stdexcept>

#include "child_process.h"
#include "temp_dir.h"

namespace brakmor::e2e {

namespace {

// Runs the runner on `input` (its last words: a script, or --replay and a file) and loads its shots.
std::vector<Frame> shots_of(const std::vector<std::string>& input, const std::string& script,
                            const std::vector<long>& ticks) {
  TempDir dir;
  // The runner reads sprites/ from where it starts, as the game does.
  std::filesystem::create_directory_symlink(std::filesystem::path(BRAKMOR_BUILD_DIR) / "sprites",
                                            dir.path() / "sprites");
  std::ofstream(dir.path() / "script.txt") << script;

  Launch launch;
  launch.argv = {BRAKMOR_SIM};
  for (long tick : ticks) {
    launch.argv.push_back("--shot");
    launch.argv.push_back(std::to_string(tick) + ":" + "shot" + std::to_string(tick) + ".png");
  }
  launch.argv.insert(launch.argv.end(), input.begin(), input.end());
  launch.directory = dir.path();
  launch.environment["SDL_VIDEODRIVER"] = "dummy";
  launch.environment["SDL_AUDIODRIVER"] = "dummy";
  launch.errors = dir.path() / "errors.txt";
  const Ending ending = run_to_end(launch, std::chrono::seconds(60));
  if (!ending.exited || ending.code != 0)
    throw std::runtime_error("brakmor-sim " + ending.describe() + ":\n" + read_file(dir.path() / "errors.txt"));

  std::vector<Frame> frames;
  for (long tick : ticks) frames.push_back(load_png(dir.path() / ("shot" + std::to_string(tick) + ".png")));
  return frames;
}

}  // namespace

std::vector<Frame> runner_frames(const std::string& script, const std::vector<long>& ticks) {
  return shots_of({"script.txt"}, script, ticks);
}

std::vector<Frame> replay_frames(const std::filesystem::path& replay, const std::vector<long>& ticks) {
  return shots_of({"--replay", std::filesystem::absolute(replay).string()}, "", ticks);
}

}  // namespace brakmor::e2e
