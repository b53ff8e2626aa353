/*
 * Saves an online fight as a replay under the user's data folder. keep_online_replay rebuilds the
 * run's options from the fight, feeds the inputs to a ReplayRecorder in tick order and writes its
 * text under a name made from the local time.
 */
#include "sim/online_replay_file.h"

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "sim/replay.h"

namespace brakmor::sim {

std::filesystem::path online_replays_folder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Testing the first character also passes over a variable that is set but empty, since its first
  // character is then the terminator.
  if (data && data[0] == '/') return std::filesystem::path(data) / "brakmor" / "replays";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "brakmor" / "replays";
  return {};
}

std::optional<std::filesystem::path> keep_online_replay(const online::PlayedFight& fight,
                                                        const std::filesystem::path& folder, std::string& why) {
  if (folder.empty()) {
    why = "neither XDG_DATA_HOME nor HOME names a folder for replays";
    return std::nullopt;
  }
  std::error_code error;
  // A folder that already exists sets no error here, so only a real failure ends the save.
  std::filesystem::create_directories(folder, error);
  if (error) {
    why = "cannot make " + folder.string() + ": " + error.message();
    return std::nullopt;
  }
  // The fields not set here keep their defaults; the recorder's header carries just the seed,
  // size, fight and second.
  Options setup;
  setup.seed = fight.seed;
  setup.size = std::pair{fight.width, fight.height};
  setup.fight = std::pair{int(fight.kinds[0]), int(fight.kinds[1])};
  setup.second = true;
  ReplayRecorder recorder(setup);
  for (const Input& input : fight.inputs) recorder.add(input);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp takes 15 characters and a terminator: eight for the day, a dash, six for the time.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // A second fight within the same second takes the next free name.
  std::filesystem::path file = folder / ("online-" + std::string(stamp) + ".brakmor-replay");
  for (int n = 2; std::filesystem::exists(file) && n < 100; ++n)
    file = folder / ("online-" + std::string(stamp) + "-" + std::to_string(n) + ".brakmor-replay");
  if (!recorder.write(file.string())) {
    why = "cannot write the replay to " + file.string();
    return std::nullopt;
  }
  return file;
}

}  // namespace brakmor::sim
