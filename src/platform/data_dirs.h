#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brakmor {

// The folder that holds the game's data: sprites/, and beside it any other data folder (sounds/).
struct DataRoot {
  std::filesystem::path folder;  // empty: the current folder, so paths read "sprites/..." as they always did

  std::string in(std::string_view name) const { return (folder / name).string(); }
  std::string sprites() const { return in("sprites"); }
};

// No candidate folder holds sprites/; the message names every folder tried.
class DataNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where to look, in order: the current folder (empty path), the executable's own folder (the build
// tree), the installed data folder reached from the executable by `exe_to_installed` (relative, so a
// moved install still finds it), then "brakmor" under each absolute folder of `xdg_data_dirs`
// (/usr/local/share and /usr/share when it is unset or empty). Without `exe_dir` (unknown) the two
// executable-relative folders are left out.
std::vector<std::filesystem::path> data_root_candidates(const std::filesystem::path& exe_dir,
                                                        const std::filesystem::path& exe_to_installed,
                                                        const char* xdg_data_dirs);

// The first candidate with a sprites/ folder in it.
DataRoot find_data_root(const std::vector<std::filesystem::path>& candidates);

// find_data_root() over this process's own candidates: its executable's folder and $XDG_DATA_DIRS.
DataRoot locate_data_root(const std::filesystem::path& exe_to_installed);

}  // namespace brakmor
