#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "faults/child_run.h"

namespace brakmor::install {

// A scratch folder removed with everything in it at the end.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& purpose);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs a program to its end in `dir` (its output kept in out.txt and err.txt there).
faults::ChildEnd run_in(const std::filesystem::path& dir, std::vector<std::string> argv,
                        std::map<std::string, std::optional<std::string>> environment = {});

// The build installed as a user would, `DESTDIR=<scratch> cmake --install build --prefix /opt/brakmor`;
// prefix() is where it landed. Removed at the end.
class InstalledTree {
 public:
  InstalledTree();
  const std::filesystem::path& prefix() const { return prefix_; }
  std::filesystem::path game() const { return prefix_ / "bin" / "brakmor"; }
  std::filesystem::path runner() const { return prefix_ / "libexec" / "brakmor" / "brakmor-sim"; }
  std::filesystem::path share() const { return prefix_ / "share"; }
  // Moves the whole install elsewhere in the scratch folder, as someone unpacking it under another name.
  void move_to(const std::string& name);

 private:
  ScratchDir scratch_;
  std::filesystem::path prefix_;
};

}  // namespace brakmor::install
