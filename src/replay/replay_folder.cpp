/*
 * Lists, renames, deletes and opens the replays of one folder. Listing runs each matching file
 * through entry_for, which reads and summarises it unless known_ holds an entry for the same name,
 * size and time. The calls that take a file name from outside go through path_of first, so they
 * stay inside the folder. Whether a replay is kept lives in its file name alone, and changing it
 * is a rename.
 */
#include "replay/replay_folder.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <regex>

#include "common/terminal_text.h"
#include "replay/kept_replays.h"
#include "replay/replay_playback.h"

namespace brakmor::replay {

namespace {

constexpr std::string_view kExtension = ".brakmor-replay";
constexpr std::string_view kKeptMark = ".kept";
// What the list will read: no player's session comes near either.
constexpr std::uintmax_t kLargestFile = 16U << 20U;
constexpr long kLongestReplay = 20L * 60 * 60 * 3;  // three hours of ticks
// A reason in the list stays on one line of the smallest window.
constexpr std::size_t kReasonShown = 48;

bool ends_with(std::string_view text, std::string_view end) { return text.ends_with(end); }

// "2026-12-16T09-41-07" from a name of ours, shown as "2026-12-16 09:41:07"; empty for other names.
std::string stamp_of(const std::string& name) {
  // The whole name must match, and the trailing .* takes in a counter, the kept mark and the
  // extension.
  static const std::regex stamp(R"((\d{4}-\d{2}-\d{2})T(\d{2})-(\d{2})-(\d{2}).*)");
  std::smatch m;
  if (!std::regex_match(name, m, stamp)) return {};
  return m[1].str() + " " + m[2].str() + ":" + m[3].str() + ":" + m[4].str();
}

// When a file not named by us was last changed, in the same form.
std::string stamp_of(std::filesystem::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  const std::time_t when = std::chrono::system_clock::to_time_t(system);
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// The reason of a ReplayError without the file's name, which the list shows already.
std::string reason_of(const std::string& message, const std::filesystem::path& path) {
  std::string reason = message;
  const std::string prefix = quoted_file_name(path.string()) + ":";
  if (reason.starts_with(prefix)) reason = reason.substr(prefix.size());
  if (!reason.empty() && reason[0] == ' ') reason.erase(0, 1);
  if (!reason.empty() && std::isdigit(static_cast<unsigned char>(reason[0]))) reason = "line " + reason;
  return quoted_for_terminal(reason, kReasonShown);
}

long ticks_in(const Replay& replay) {
  return std::accumulate(replay.script.begin(), replay.script.end(), 0L, [](long sum, const sim::Directive& d) {
    // A count below zero adds nothing, and a huge one is cut to 216001, one more than the limit of
    // 216000 ticks. That is still enough to fail the check in playable, and keeps a single line
    // from overflowing the sum.
    return sum + std::max(0L, std::min(d.count, kLongestReplay + 1));
  });
}

// The replay in a file the list shows, or why it cannot be played.
std::optional<Replay> playable(const std::filesystem::path& path, std::string& why) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    why = "not a plain file";
    return std::nullopt;
  }
  // When the size cannot be read, file_size returns the largest uintmax_t, so such a file stops
  // here too.
  if (std::filesystem::file_size(path, error) > kLargestFile) {
    why = "larger than 16 MiB";
    return std::nullopt;
  }
  try {
    Replay replay = read_replay(path.string());
    check_playable_in_window(replay, path.string());
    if (ticks_in(replay) > kLongestReplay) {
      why = "longer than three hours";
      return std::nullopt;
    }
    return replay;
  } catch (const ReplayError& e) {
    why = reason_of(e.what(), path);
  }
  return std::nullopt;
}

}  // namespace

bool is_kept_for_good(const std::string& name) {
  return ends_with(name, std::string(kKeptMark) + std::string(kExtension));
}

// "a.brakmor-replay" becomes "a.kept.brakmor-replay". A name already marked, or without the
// extension, comes back unchanged, so applying this twice adds one mark.
std::string kept_for_good_name(const std::string& name) {
  if (is_kept_for_good(name) || !ends_with(name, kExtension)) return name;
  return name.substr(0, name.size() - kExtension.size()) + std::string(kKeptMark) + std::string(kExtension);
}

std::string handed_back_name(const std::string& name) {
  if (!is_kept_for_good(name)) return name;
  return name.substr(0, name.size() - kExtension.size() - kKeptMark.size()) + std::string(kExtension);
}

ReplayFolder::ReplayFolder(std::filesystem::path folder, const Galleries& galleries, std::string sprites_dir,
                           Output& watched_lines)
    : folder_(std::move(folder)),
      galleries_(galleries),
      sprites_dir_(std::move(sprites_dir)),
      watched_lines_(watched_lines) {}

ShelfEntry ReplayFolder::entry_for(const std::filesystem::directory_entry& file) {
  const std::string name = file.path().filename().string();
  std::error_code error;
  // Anything but a regular file gets size 0 here; playable then refuses it, and the entry says
  // why.
  const std::uintmax_t size = file.is_regular_file(error) ? file.file_size(error) : 0;
  const auto time = file.last_write_time(error);
  if (const auto known = known_.find(name);
      known != known_.end() && known->second.size == size && known->second.time == time)
    return known->second.entry;

  ShelfEntry entry;
  entry.file = name;
  entry.kept = is_kept_for_good(name);
  entry.when = stamp_of(name);
  if (entry.when.empty()) entry.when = stamp_of(time);
  if (const std::optional<Replay> replay = playable(file.path(), entry.unreadable)) {
    const ReplaySummary summary = summarise(*replay, galleries_, sprites_dir_);
    entry.fighters = summary.fighters;
    entry.outcome = summary.outcome;
    entry.length = summary.length;
    entry.online = summary.online;
  }
  // Unreadable files are remembered too, so a broken replay is not read again at every listing,
  // only once its size or time changes.
  known_[name] = {size, time, entry};
  return entry;
}

std::vector<ShelfEntry> ReplayFolder::list() {
  std::vector<ShelfEntry> entries;
  std::error_code error;
  // With the error code passed in, a missing folder gives an empty list instead of an exception.
  for (const auto& file : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = file.path().filename().string();
    if (ends_with(name, kExtension)) entries.push_back(entry_for(file));
  }
  // Newest first; of one moment, the later name first, as the names sort.
  std::ranges::sort(entries, [](const ShelfEntry& a, const ShelfEntry& b) {
    // Both kinds of stamp have the same fixed-width form, year first, so comparing them as text
    // compares them by time.
    return a.when != b.when ? a.when > b.when : a.file > b.file;
  });
  return entries;
}

std::filesystem::path ReplayFolder::path_of(const std::string& file) const {
  // A slash would let a name reach outside the folder, so it is refused along with names lacking
  // the extension. The empty path returned means "no such replay" to the callers, which must test
  // for it.
  if (file.empty() || file.find('/') != std::string::npos || file == "." || file == ".." ||
      !ends_with(file, kExtension))
    return {};
  return folder_ / file;
}

std::string ReplayFolder::set_kept(const std::string& file, bool kept) {
  const std::filesystem::path from = path_of(file);
  if (from.empty()) return "no such replay";
  const std::filesystem::path to = folder_ / (kept ? kept_for_good_name(file) : handed_back_name(file));
  // Keeping a kept replay, or handing back one that is not kept, changes no name and counts as
  // success.
  if (to == from) return {};
  std::error_code error;
  // On POSIX a rename silently replaces an existing target, so a replay already under the new name
  // is looked for first.
  if (std::filesystem::exists(to, error))
    return "cannot rename it: " + quoted_for_terminal(to.filename().string()) + " is there";
  std::filesystem::rename(from, to, error);
  if (error) return "cannot rename it (" + error.message() + ")";
  return {};
}

std::string ReplayFolder::remove(const std::string& file) {
  const std::filesystem::path path = path_of(file);
  std::error_code error;
  // remove gives false without an error when the file is not there, which is how the two messages
  // are told apart.
  if (path.empty() || !std::filesystem::remove(path, error))
    return error ? "cannot delete it (" + error.message() + ")" : "no such replay";
  known_.erase(file);
  return {};
}

std::unique_ptr<ReplayViewer> ReplayFolder::watch(const std::string& file, std::string& why) {
  const std::filesystem::path path = path_of(file);
  if (path.empty()) {
    why = "no such replay";
    return nullptr;
  }
  // The file is read and checked again rather than taken from known_, which holds only the list's
  // entry and may be older than the file.
  const std::optional<Replay> replay = playable(path, why);
  if (!replay) {
    why = "cannot watch it: " + why;
    return nullptr;
  }
  return std::make_unique<WatchedReplay>(*replay, galleries_, sprites_dir_, watched_lines_);
}

}  // namespace brakmor::replay
