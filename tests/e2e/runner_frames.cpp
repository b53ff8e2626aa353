#include "runner_frames.h"

#include <fstream>
#include <stdexcept>

#include "child_process.h"
#include "temp_dir.h"

namespace brakmor::e2e {

std::vector<Frame> runner_frames(const std::string& script, const std::vector<long>& ticks) {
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
  launch.argv.push_back("script.txt");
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

}  // namespace brakmor::e2e
