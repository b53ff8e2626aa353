// Where the game looks for its data folder, in order, and what it says when no folder holds one.
#include "platform/data_dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace brakmor {
namespace {

namespace fs = std::filesystem;

// A scratch tree laid out like an install: here/ (the current folder), opt/bin/ (the program),
// opt/share/brakmor/ (the installed data) and two $XDG_DATA_DIRS folders; the current folder is
// here/ while it lives.
class Tree {
 public:
  Tree() {
    // mkdtemp writes the real name over the X's in place, so it needs a writable string, and root_
    // can be taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "brakmor-data-dirs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    for (const char* d : {"here", "opt/bin", "opt/share/brakmor", "xdg1/brakmor", "xdg2/brakmor"})
      fs::create_directories(root_ / d);
    // The current folder belongs to the whole process, so the old one is kept for the destructor
    // to restore.
    old_ = fs::current_path();
    fs::current_path(root_ / "here");
  }
  ~Tree() {
    // Step out before deleting: otherwise the process would be left in a folder that no longer
    // exists, and the next Tree could not read its current folder.
    fs::current_path(old_);
    fs::remove_all(root_);
  }
  const fs::path& root() const { return root_; }
  // The second entry ends in a slash on purpose; the tests expect plain xdg2/brakmor from it, with
  // no doubled slash in the message.
  std::string xdg() const { return (root_ / "xdg1").string() + ":" + (root_ / "xdg2/").string(); }
  std::vector<fs::path> candidates() const {
    return data_root_candidates(root_ / "opt/bin/", "../share/brakmor", xdg().c_str());
  }

 private:
  fs::path root_, old_;
};

// One lookup: which folders hold pictures, and which of them must win.
struct LookupCase {
  const char* name;
  std::vector<std::string> with_sprites;  // folders of the tree given a sprites/ folder
  std::string found;                      // the folder chosen: "" for the current folder
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

// The plain TESTs further down share this suite name but not this fixture. The parameterized ones
// run under the prefix Order/.
class DataLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(DataLookup, TakesTheFirstFolderThatHoldsSprites) {
  const LookupCase& c = GetParam();
  Tree tree;
  // The other candidates exist too, but without sprites/, so a folder's mere existence must not be
  // enough to choose it.
  for (const std::string& folder : c.with_sprites) fs::create_directories(tree.root() / folder / "sprites");
  const DataRoot root = find_data_root(tree.candidates());
  if (c.found.empty()) {
    // The current folder is stood for by an empty path, which keeps the picture paths relative.
    EXPECT_EQ(root.folder, fs::path());
    EXPECT_EQ(root.sprites(), "sprites");  // as before: messages keep naming "sprites/..."
  } else {
    EXPECT_EQ(root.folder, tree.root() / c.found);
    EXPECT_EQ(root.sprites(), (tree.root() / c.found / "sprites").string());
  }
}

// Each row leaves out the winner of the row before, so together they prove the order link by link.
const LookupCase kLookups[] = {
    {"CurrentFolderFirst", {"here", "opt/bin", "opt/share/brakmor", "xdg1/brakmor"}, ""},
    {"ThenTheProgramsOwnFolder", {"opt/bin", "opt/share/brakmor", "xdg1/brakmor"}, "opt/bin"},
    {"ThenTheInstalledDataFolder", {"opt/share/brakmor", "xdg1/brakmor"}, "opt/share/brakmor"},
    {"ThenXdgDataDirsInOrder", {"xdg1/brakmor", "xdg2/brakmor"}, "xdg1/brakmor"},
    {"SecondXdgFolder", {"xdg2/brakmor"}, "xdg2/brakmor"},
};
// The generator makes each case's name part of the test's name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Order, DataLookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataLookup, AFileNamedSpritesIsNotAFolder) {
  Tree tree;
  // The stream is a temporary, closed at the end of this statement, so the file is on disk before
  // the lookup.
  std::ofstream(tree.root() / "here" / "sprites") << "not a folder";
  fs::create_directories(tree.root() / "opt/share/brakmor/sprites");
  EXPECT_EQ(find_data_root(tree.candidates()).folder, tree.root() / "opt/share/brakmor");
}

TEST(DataLookup, NoFolderHoldingSpritesNamesEveryFolderTriedOnOneLine) {
  Tree tree;
  // FAIL() returns from the test when nothing is thrown; an exception of another type passes this
  // handler by and fails the test as well.
  try {
    find_data_root(tree.candidates());
    FAIL() << "no data folder, yet one was found";
  } catch (const DataNotFound& e) {
    const std::string r = tree.root().string();
    // The current folder, an empty path among the candidates, must be spelled out in full here.
    EXPECT_EQ(std::string(e.what()), "cannot find the pictures: no sprites/ folder in " + r + "/here, " + r +
                                         "/opt/bin, " + r + "/opt/share/brakmor, " + r + "/xdg1/brakmor, " + r +
                                         "/xdg2/brakmor");
  }
}

struct XdgCase {
  const char* name;
  const char* value;  // nullptr: unset
  std::vector<std::string> after_the_program;
};

void PrintTo(const XdgCase& c, std::ostream* out) { *out << c.name; }

class XdgDataDirs : public ::testing::TestWithParam<XdgCase> {};

TEST_P(XdgDataDirs, ListsBrakmorUnderEachAbsoluteFolder) {
  const XdgCase& c = GetParam();
  // These three come first whatever the variable holds. The data folder is expected already
  // resolved against the program's: /opt/b/bin/ and ../share/brakmor give /opt/b/share/brakmor.
  std::vector<fs::path> expected{fs::path(), "/opt/b/bin", "/opt/b/share/brakmor"};
  expected.insert(expected.end(), c.after_the_program.begin(), c.after_the_program.end());
  EXPECT_EQ(data_root_candidates("/opt/b/bin/", "../share/brakmor", c.value), expected);
}

// In the third row the value splits into games, nothing, /srv/data/, ./x and /usr/share, of which
// only the two absolute folders remain. In the last, /opt/b/share repeats the installed data
// folder already listed, and /usr/share/ differs from /usr/share only by its slash.
const XdgCase kXdgCases[] = {
    {"UnsetMeansTheDesktopDefault", nullptr, {"/usr/local/share/brakmor", "/usr/share/brakmor"}},
    {"EmptyMeansTheDesktopDefault", "", {"/usr/local/share/brakmor", "/usr/share/brakmor"}},
    {"RelativeAndEmptyEntriesAreSkipped",
     "games::/srv/data/:./x:/usr/share",
     {"/srv/data/brakmor", "/usr/share/brakmor"}},
    {"AFolderNamedTwiceIsTriedOnce", "/opt/b/share:/usr/share:/usr/share/", {"/usr/share/brakmor"}},
};
INSTANTIATE_TEST_SUITE_P(Candidates, XdgDataDirs, ::testing::ValuesIn(kXdgCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The installed data folder is given relative to the program's, so without the latter both drop
// out.
TEST(DataLookup, WithoutTheProgramsFolderOnlyTheCurrentOneAndXdgAreTried) {
  EXPECT_EQ(data_root_candidates("", "../share/brakmor", "/usr/share"),
            (std::vector<fs::path>{fs::path(), "/usr/share/brakmor"}));
}

}  // namespace
}  // namespace brakmor
