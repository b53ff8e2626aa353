#include "platform/data_dirs.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "common/terminal_text.h"

namespace brakmor {

namespace fs = std::filesystem;

namespace {

// Where the desktop keeps data when $XDG_DATA_DIRS says nothing.
constexpr const char* kDefaultDataDirs = "/usr/local/share/:/usr/share/";

// A folder as an absolute path without a trailing slash, to tell one folder reached two ways.
fs::path plain(const fs::path& folder) {
  std::error_code ignored;
  fs::path p = (folder.empty() ? fs::current_path(ignored) : fs::absolute(folder, ignored)).lexically_normal();
  return p.has_filename() || p == p.root_path() ? p : p.parent_path();
}

void add_once(std::vector<fs::path>& folders, const fs::path& folder) {
  const fs::path key = plain(folder);
  if (std::ranges::none_of(folders, [&](const fs::path& f) { return plain(f) == key; })) folders.push_back(folder);
}

// A folder as the message shows it: its name may hold any byte.
std::string shown(const fs::path& folder) {
  return quoted_file_name(folder.empty() ? plain(folder).string() : folder.string());
}

fs::path executable_dir() {
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  return base ? fs::path(base.get()) : fs::path();
}

}  // namespace

std::vector<fs::path> data_root_candidates(const fs::path& exe_dir, const fs::path& exe_to_installed,
                                           const char* xdg_data_dirs) {
  std::vector<fs::path> folders{fs::path()};
  if (!exe_dir.empty()) {
    add_once(folders, plain(exe_dir));  // "/opt/brakmor/bin/" as SDL gives it
    add_once(folders, plain(exe_dir / exe_to_installed));
  }
  std::istringstream dirs(xdg_data_dirs && *xdg_data_dirs ? xdg_data_dirs : kDefaultDataDirs);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // Relative entries are ignored, as the desktop's own programs do: they would depend on where we start.
    if (fs::path(dir).is_absolute()) add_once(folders, plain(fs::path(dir) / "brakmor"));
  }
  return folders;
}

DataRoot find_data_root(const std::vector<fs::path>& candidates) {
  for (const fs::path& folder : candidates) {
    std::error_code ignored;
    if (fs::is_directory(folder / "sprites", ignored)) return {folder};
  }
  std::string tried;
  for (const fs::path& folder : candidates) tried += (tried.empty() ? "" : ", ") + shown(folder);
  throw DataNotFound("cannot find the pictures: no sprites/ folder in " + tried);
}

DataRoot locate_data_root(const fs::path& exe_to_installed) {
  return find_data_root(data_root_candidates(executable_dir(), exe_to_installed, std::getenv("XDG_DATA_DIRS")));
}

}  // namespace brakmor
