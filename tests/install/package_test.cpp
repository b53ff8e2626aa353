// The Debian package: its control fields, its files, lintian's verdict, and (as root, as in CI) a real
// install with apt-get, the game started from the PATH, and a clean removal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_files.h"
#include "sound/sound_names.h"
#include "install_layout.h"
#include "installed_tree.h"

namespace brakmor::install {
namespace {

namespace fs = std::filesystem;

// A login's PATH on Debian (/etc/profile): games live in /usr/games.
constexpr const char* kUserPath = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games";

// The package, built once by the package_built test into this folder.
fs::path built_package() {
  const fs::path dir = BRAKMOR_PACKAGE_DIR;
  // The name must match the package's file exactly: version 1.0 for amd64 would be
  // brakmor_1.0_amd64.deb.
  const fs::path deb = dir / (std::string("brakmor_") + kVersion + "_" + BRAKMOR_DEB_ARCH + ".deb");
  if (!fs::is_regular_file(deb)) throw std::runtime_error("no package at " + deb.string());
  return deb;
}

faults::ChildEnd tool(std::vector<std::string> words) {
  // env looks the program up on the PATH, so callers can give bare names such as dpkg-deb.
  std::vector<std::string> argv{"/usr/bin/env"};
  argv.insert(argv.end(), words.begin(), words.end());
  return run_in(BRAKMOR_PACKAGE_DIR, argv);
}

std::string field(const fs::path& deb, const std::string& name) {
  const faults::ChildEnd end = tool({"dpkg-deb", "--field", deb.string(), name});
  if (!end.exited || end.status != 0) throw std::runtime_error("dpkg-deb --field " + end.describe());
  // Drops the last character, the newline dpkg-deb prints after the value, so that "games\n"
  // compares equal to "games".
  return end.out.empty() ? "" : end.out.substr(0, end.out.size() - 1);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Package, CarriesTheControlFieldsADistributionNeeds) {
  const fs::path deb = built_package();
  EXPECT_EQ(field(deb, "Package"), "brakmor");
  EXPECT_EQ(field(deb, "Version"), kVersion);
  EXPECT_EQ(field(deb, "Architecture"), BRAKMOR_DEB_ARCH);
  EXPECT_EQ(field(deb, "Section"), "games");
  EXPECT_EQ(field(deb, "Priority"), "optional");
  EXPECT_NE(field(deb, "Maintainer").find('@'), std::string::npos);
  // Position 0 means the description has to begin with these words; the longer text may follow
  // them.
  EXPECT_EQ(field(deb, "Description").find("small side-view fighting game"), 0u);
  // From dpkg-shlibdeps: each library the game links, with a version; and the font it writes in.
  const std::string depends = field(deb, "Depends");
  for (const char* package : {"libc6 (>=", "libsdl2-2.0-0 (>=", "libsdl2-image-2.0-0 (>=", "libsdl2-ttf-2.0-0 (>=",
                              "libfontconfig1 (>=", "libstdc++6 (>=", "fonts-urw-base35"})
    EXPECT_NE(depends.find(package), std::string::npos) << package << " missing from " << depends;
  EXPECT_EQ(depends.find("cairo"), std::string::npos) << "the generator's library crept in: " << depends;
}

TEST(Package, HoldsTheGameUnderUsrAndNothingElse) {
  const fs::path deb = built_package();
  const faults::ChildEnd listing = tool({"dpkg-deb", "--contents", deb.string()});
  ASSERT_TRUE(listing.exited && listing.status == 0) << listing.describe();
  std::set<std::string> files;
  for (const std::string& line : lines_of(listing.out)) {
    // A line holds mode, owner, size and date before the path, so the path is taken from the first
    // "./" on. A line without one makes substr throw, which fails the test.
    const std::string path = line.substr(line.find("./"));
    // Directories are held to this as well, not just files. rfind from position 0 matches only at
    // the start of the path.
    EXPECT_EQ(path.rfind("./usr/", 0), 0u) << path;
    // A leading '-' marks a regular file; directories start with 'd' and are left out of the
    // comparison. Cutting the dot turns ./usr/games/brakmor into /usr/games/brakmor.
    if (line[0] == '-') files.insert(path.substr(1));
  }
  std::set<std::string> expected{"/usr/games/brakmor",
                                 "/usr/libexec/brakmor/brakmor-sim",
                                 "/usr/share/applications/org.brakmor.Brakmor.desktop",
                                 "/usr/share/metainfo/org.brakmor.Brakmor.metainfo.xml",
                                 "/usr/share/man/man6/brakmor.6.gz",
                                 "/usr/share/doc/brakmor/copyright",
                                 "/usr/share/doc/brakmor/changelog.gz",
                                 "/usr/share/icons/hicolor/scalable/apps/brakmor.svg"};
  for (int size : {16, 32, 48, 64, 128, 256})
    expected.insert("/usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                    "/apps/brakmor.png");
  // The sprite and sound names come from the game's own lists, so a file added there is expected
  // in the package without a change here.
  for (const std::string& name : every_file_name()) expected.insert("/usr/share/brakmor/sprites/" + name);
  for (std::string_view name : kEffectNames) expected.insert(effect_file("/usr/share/brakmor/sounds", name));
  for (std::string_view name : kMusicNames) expected.insert(music_file("/usr/share/brakmor/sounds", name));
  // Comparing whole sets catches a missing file and an unexpected one alike.
  EXPECT_EQ(files, expected);
}

TEST(Package, LintianFindsNoErrorsAndNoWarnings) {
  const faults::ChildEnd end = tool({"lintian", "--allow-root", built_package().string()});
  std::vector<std::string> complaints;
  for (const std::string& line : lines_of(end.out))
    if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) complaints.push_back(line);
  EXPECT_TRUE(complaints.empty()) << end.out;
  // The status is checked too, because a lintian that could not run would print no complaints
  // either.
  EXPECT_TRUE(end.exited && end.status == 0) << end.describe();
}

bool installed(const std::string& package) {
  // An installed package reports "install ok installed". One removed with its configuration left
  // behind reports "deinstall ok config-files", which does not match, and an unknown package makes
  // dpkg-query fail.
  const faults::ChildEnd end = tool({"dpkg-query", "--show", "--showformat=${Status}", package});
  return end.exited && end.status == 0 && end.out.find("ok installed") != std::string::npos;
}

TEST(Package, InstallsWithAptStartsFromThePathAndRemovesCleanly) {
  if (::geteuid() != 0) GTEST_SKIP() << "not root: apt-get cannot install the package here (CI runs this as root)";
  // This must come before the Remover exists, since its purge would take away the copy that was
  // already on the machine.
  if (installed("brakmor")) GTEST_SKIP() << "a brakmor package is already installed here; not touching it";
  const fs::path deb = built_package();

  // The result is checked only after the Remover is in place: a failed ASSERT returns at once, and
  // a half-finished install has to be purged as well.
  const faults::ChildEnd install = tool({"apt-get", "install", "--yes", "--no-install-recommends", deb.string()});
  // Whatever happens below, the machine is left without the package.
  struct Remover {
    // Runs on every way out of the test. After the purge below has succeeded it purges a second
    // time, and its result is ignored.
    ~Remover() { tool({"apt-get", "purge", "--yes", "brakmor"}); }
  } remover;
  ASSERT_TRUE(install.exited && install.status == 0) << install.describe();
  ASSERT_TRUE(installed("brakmor"));

  // An empty working folder, so the game cannot start merely because its files happen to lie
  // beside it.
  const ScratchDir elsewhere("elsewhere");
  const faults::ChildEnd version =
      run_in(elsewhere.path(), {"/usr/bin/env", "brakmor", "--version"}, {{"PATH", kUserPath}});
  EXPECT_TRUE(version.exited && version.status == 0) << version.describe();
  EXPECT_EQ(version.out, std::string("brakmor ") + kVersion + "\n");

  // Purged here explicitly, although the Remover would do it, so that the outcome can be checked.
  const faults::ChildEnd purge = tool({"apt-get", "purge", "--yes", "brakmor"});
  EXPECT_TRUE(purge.exited && purge.status == 0) << purge.describe();
  EXPECT_FALSE(installed("brakmor"));
  for (const char* path : {"/usr/games/brakmor", "/usr/libexec/brakmor", "/usr/share/brakmor",
                           "/usr/share/applications/org.brakmor.Brakmor.desktop", "/usr/share/doc/brakmor"})
    EXPECT_FALSE(fs::exists(path)) << path << " is left behind";
}

}  // namespace
}  // namespace brakmor::install
