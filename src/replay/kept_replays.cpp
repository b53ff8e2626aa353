/*
 * Stores replays as files named after a UTC second and prunes the oldest. keep_replay makes the
 * folder, takes the first free name, writes the text and then removes what exceeds the limit.
 * Pruning relies on is_kept_replay_name accepting every name that kept_replay_name builds. A
 * returned string is the failure message; nullopt means success.
 */
#include "replay/kept_replays.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <vector>

#include "common/terminal_text.h"
#include "settings/atomic_write.h"

namespace brakmor::replay {

namespace {

constexpr const char* kExtension = ".brakmor-replay";
// More replays than this in one second are not a player's sessions.
constexpr int kMostInASecond = 99;

}  // namespace

std::filesystem::path standard_replays_folder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value is passed over, and HOME is tried next.
  if (data && data[0] == '/') return std::filesystem::path(data) / "brakmor" / "replays";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "brakmor" / "replays";
  return {};
}

std::string kept_replay_name(std::time_t when, int counter) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &utc);
  std::string name = stamp;
  // Counter 1 adds nothing and 2 adds "_02". As '.' sorts before '_', and the number has two
  // digits, names from one second sort in the order of their counters.
  if (counter > 1) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%02d", counter);
    name += suffix;
  }
  return name + kExtension;
}

bool is_kept_replay_name(const std::string& name) {
  static const std::regex pattern(R"(\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}(_\d{2})?\.brakmor-replay)");
  return std::regex_match(name, pattern);
}

std::optional<std::string> keep_replay(const std::filesystem::path& folder, const std::string& text, std::time_t when,
                                       int keep) {
  if (folder.empty()) return "there is no place for it (neither XDG_DATA_HOME nor HOME is set)";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make the folder " + quoted_file_name(folder.string()) + " (" + error.message() + ")";

  std::filesystem::path file;
  for (int counter = 1; counter <= kMostInASecond && file.empty(); ++counter) {
    const std::filesystem::path candidate = folder / kept_replay_name(when, counter);
    if (!std::filesystem::exists(candidate, error)) file = candidate;
  }
  if (file.empty()) return "too many replays kept in one second in " + quoted_file_name(folder.string());
  // Written before any pruning, so a failed write costs no older replay.
  if (const auto problem = write_atomically(file, text)) return problem;

  // The oldest go first; anything not named as we name replays is not ours to remove.
  std::vector<std::filesystem::path> ours;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && is_kept_replay_name(entry.path().filename().string()))
      ours.push_back(entry.path());
  std::ranges::sort(ours);
  // With 5 files and keep 3, i = 0 and 1 pass and 2 + 3 < 5 ends the loop, so the two oldest go.
  // Adding to i, not subtracting from the size, avoids unsigned wrap-around when there are fewer
  // files than keep. A negative keep counts as 0, which removes the new replay too.
  for (std::size_t i = 0; i + static_cast<std::size_t>(std::max(keep, 0)) < ours.size(); ++i) {
    std::filesystem::remove(ours[i], error);
    if (error)
      return "cannot remove the old replay " + quoted_file_name(ours[i].string()) + " (" + error.message() + ")";
  }
  return std::nullopt;
}

}  // namespace brakmor::replay
