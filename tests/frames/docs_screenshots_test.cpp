// The README's screenshots are what the current build draws: the runner draws them again, exactly as
// `make screenshots` does, and each must lie within the frame tolerance of the picture in docs/.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "frames/tolerance.h"

namespace brakmor::frames {
namespace {

namespace fs = std::filesystem;

TEST(DocsScreenshots, AreWhatTheCurrentBuildDraws) {
  const fs::path docs = BRAKMOR_DOCS;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("brakmor-screenshots-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ifstream args_file(docs / "screenshots.args");
  std::stringstream read;
  read << args_file.rdbuf();
  // Kept with its placeholders: the command needs real paths, but the search for picture names
  // below looks for the literal DIR.
  const std::string args = read.str();
  const std::string options =
      std::regex_replace(std::regex_replace(args, std::regex("DIR"), dir.string()), std::regex("DOCS"), docs.string());
  // The trailing newline is cut off because the shell would end the command there, before the
  // script's path.
  const std::string command = "cd '" BRAKMOR_BUILD_DIR "' && '" BRAKMOR_SIM "' " +
                              options.substr(0, options.find_last_not_of("\n") + 1) + " '" +
                              (docs / "screenshots.script").string() + "' > /dev/null";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;

  int compared = 0;
  const std::regex shot(":DIR/([A-Za-z_]+\\.png)");
  // Names come from the arguments themselves, so a screenshot added there is compared without a
  // second list.
  for (auto it = std::sregex_iterator(args.begin(), args.end(), shot); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1];
    const Image drawn = load_image(dir / name);
    const Image kept = load_image(docs / name);
    const Difference d = compare(kept, drawn);
    ++compared;
    if (!within_tolerance(d)) {
      save_evidence(evidence_dir(), "docs-" + name.substr(0, name.size() - 4), kept, drawn);
      // Does not stop the test, so one run reports each picture that differs.
      ADD_FAILURE() << "docs/" << name << " is not what the build draws (run `make screenshots`): " << d.describe()
                    << "; pictures in " << evidence_dir().string();
    }
  }
  // Guards against a pattern that matches nothing, which would let the loop pass without
  // comparing. It has to change with the number of screenshots.
  EXPECT_EQ(compared, 7);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brakmor::frames
