/*
 * Runs the build's own install step into a temporary folder through DESTDIR, so the tests can use
 * the result without touching the real /opt. The scratch folder exists before the install starts,
 * and it is deleted even if the InstalledTree constructor throws, because scratch_ is by then a
 * complete member.
 */
#include "installed_tree.h"

#include <stdlib.h>

#include <stdexcept>

namespace brakmor::install {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& purpose) {
  std::string pattern = (fs::temp_directory_path() / ("brakmor-" + purpose + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so the pattern must be writable and names the real
  // folder only after this call.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of a destructor.
  fs::remove_all(path_, ignored);
}

faults::ChildEnd run_in(const fs::path& dir, std::vector<std::string> argv,
                        std::map<std::string, std::optional<std::string>> environment) {
  faults::ChildRun run;
  run.argv = std::move(argv);
  run.dir = dir;
  run.environment = std::move(environment);
  return faults::run_child(run);
}

InstalledTree::InstalledTree() : scratch_("install") {
  const fs::path logs = scratch_.path() / "logs";
  fs::create_directory(logs);
  const faults::ChildEnd end = run_in(logs, {BRAKMOR_CMAKE, "--install", BRAKMOR_BUILD_DIR, "--prefix", "/opt/brakmor"},
                                      {{"DESTDIR", (scratch_.path() / "root").string()}});
  if (!end.exited || end.status != 0)
    throw std::runtime_error("cmake --install " + end.describe() + ":\n" + end.out + end.err);
  prefix_ = scratch_.path() / "root" / "opt" / "brakmor";
}

void InstalledTree::move_to(const std::string& name) {
  const fs::path moved = scratch_.path() / name;
  fs::rename(prefix_, moved);
  prefix_ = moved;
}

}  // namespace brakmor::install
