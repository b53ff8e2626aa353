// The game as installed: the files land where a desktop looks for them, pass the desktop's own
// validators, and the installed game and runner find their pictures from any folder, even after the
// whole install has moved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "data/game_files.h"
#include "game_session.h"
#include "install_layout.h"
#include "installed_tree.h"
#include "runner_frames.h"
#include "sound/sound_names.h"
#include "x_window.h"

namespace brakmor::install {
namespace {

namespace fs = std::filesystem;

// Over no menu item, so that no choice arrow is drawn.
constexpr int kRestX = 700, kRestY = 150;

// Asks for exited as well, so a child that ended some other way fails whatever its status holds.
bool ran_cleanly(const faults::ChildEnd& end) { return end.exited && end.status == 0; }

// Works in two directions: every expected file must exist, then the count of files must match,
// which rules out extra ones.
TEST(Installed, LaysOutTheGameItsPicturesAndItsDesktopFiles) {
  const InstalledTree tree;
  std::vector<fs::path> expected{tree.game(),
                                 tree.runner(),
                                 tree.share() / "applications" / "org.brakmor.Brakmor.desktop",
                                 tree.share() / "metainfo" / "org.brakmor.Brakmor.metainfo.xml",
                                 tree.share() / "man" / "man6" / "brakmor.6.gz",
                                 tree.share() / "doc" / "brakmor" / "copyright",
                                 tree.share() / "doc" / "brakmor" / "changelog.gz",
                                 tree.share() / "icons" / "hicolor" / "scalable" / "apps" / "brakmor.svg"};
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    expected.push_back(tree.share() / "icons" / "hicolor" / folder / "apps" / "brakmor.png");
  }
  // Pictures and sounds are taken from the game's own lists of names, so one added there is
  // expected in the install without a change here.
  for (const std::string& name : every_file_name()) expected.push_back(tree.share() / "brakmor" / "sprites" / name);
  const std::string sounds = (tree.share() / "brakmor" / "sounds").string();
  for (std::string_view name : kEffectNames) expected.push_back(effect_file(sounds, name));
  for (std::string_view name : kMusicNames) expected.push_back(music_file(sounds, name));
  // EXPECT and not ASSERT, so one run reports all the missing files.
  for (const fs::path& file : expected) EXPECT_TRUE(fs::is_regular_file(file)) << file;

  // Nothing else of the build: not the generator, not the build's stamp files.
  std::size_t files = 0;
  // Only regular files count; the folders holding them are passed over.
  for (const auto& entry : fs::recursive_directory_iterator(tree.prefix()))
    if (entry.is_regular_file()) ++files;
  // One file missing and one too many would balance out here, but the missing one has already
  // failed above.
  EXPECT_EQ(files, expected.size());
}

// A checking tool and the installed file it is run on.
struct Validator {
  const char* name;
  std::vector<std::string> argv;  // the installed file's path is appended
  const char* file;               // under share/
};

void PrintTo(const Validator& v, std::ostream* out) { *out << v.name; }

class InstalledFile : public ::testing::TestWithParam<Validator> {};

TEST_P(InstalledFile, PassesItsValidator) {
  const Validator& v = GetParam();
  const InstalledTree tree;
  // env looks the tool up in PATH, so the table can give bare names. The second row becomes:
  // /usr/bin/env appstreamcli validate --no-net, then the file's full path. A tool that is not
  // installed makes env exit with a nonzero status, so the test fails and is not skipped.
  std::vector<std::string> argv{"/usr/bin/env"};
  argv.insert(argv.end(), v.argv.begin(), v.argv.end());
  argv.push_back((tree.share() / v.file).string());
  const faults::ChildEnd end = run_in(tree.prefix(), argv);
  EXPECT_TRUE(ran_cleanly(end)) << end.describe();
  // A manual page is "valid" when man renders it without a word of warning.
  if (std::string(v.name) == "ManualPage") {
    // man can print warnings and still exit with 0, so the status alone would not show them.
    EXPECT_EQ(end.err, "");
  }
}

// --no-net keeps the AppStream check from depending on a network. For man, -l takes the argument
// as a file's path instead of a page name to search for, so the installed page is read and not one
// the system already has.
const Validator kValidators[] = {
    {"DesktopEntry", {"desktop-file-validate"}, "applications/org.brakmor.Brakmor.desktop"},
    {"AppStream", {"appstreamcli", "validate", "--no-net"}, "metainfo/org.brakmor.Brakmor.metainfo.xml"},
    {"ManualPage", {"man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z"}, "man/man6/brakmor.6.gz"},
};
INSTANTIATE_TEST_SUITE_P(Desktop, InstalledFile, ::testing::ValuesIn(kValidators),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts the installed game under Xvfb in `folder` and waits for the main menu the build's runner draws.
void expect_main_menu(const fs::path& game, const fs::path& folder, const std::vector<e2e::Frame>& menu) {
  e2e::GameSession session(game, folder);
  // The pointer must rest where the reference frames had it, or the two pictures could differ by
  // the choice arrow.
  session.pointer().move_to(session.window(), kRestX, kRestY);
  // A miss is only noted, so the game is still asked to close and its ending and error output are
  // reported too.
  const e2e::Sighting seen = session.wait_to_show(menu);
  EXPECT_TRUE(seen.shown) << "the main menu never showed; fewest differing pixels " << seen.fewest_differing << "; "
                          << seen.note;
  e2e::request_close(session.x(), session.window());
  const std::optional<e2e::Ending> ending = session.wait_for_end();
  // Stops here when there is no ending, since the next line dereferences it.
  ASSERT_TRUE(ending) << "the game still runs";
  EXPECT_TRUE(ending->exited && ending->code == 0) << ending->describe();
  EXPECT_EQ(session.game_errors(), "");
}

TEST(InstalledGame, ReachesTheMainMenuFromAnUnrelatedFolderAndAgainAfterTheInstallMoves) {
  // Drawn once by the build's runner and used for both starts: where the install lies must not
  // change the picture. The script reads "1 @700,150".
  const std::vector<e2e::Frame> menu =
      e2e::runner_frames("1 @" + std::to_string(kRestX) + "," + std::to_string(kRestY) + "\n", {1});
  InstalledTree tree;
  const ScratchDir elsewhere("elsewhere");
  // The current folder is searched first, so pictures lying here would let the game start without
  // ever finding the installed ones.
  ASSERT_FALSE(fs::exists(elsewhere.path() / "sprites"));
  // An ASSERT inside the helper leaves only the helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(expect_main_menu(tree.game(), elsewhere.path(), menu));
  // The paths are asked of the tree again after the move, because one kept from before would point
  // at the old place.
  tree.move_to("moved");
  ASSERT_FALSE(fs::exists(fs::path("/opt/brakmor")));  // nothing to fall back on but the moved install
  ASSERT_NO_FATAL_FAILURE(expect_main_menu(tree.game(), elsewhere.path(), menu));
}

// The installed runner fights exactly as the build's runner does: same lines, same frame.
TEST(InstalledRunner, FightsFromAnUnrelatedFolderAsTheBuildsRunnerDoes) {
  const InstalledTree tree;
  const ScratchDir elsewhere("elsewhere");
  std::ofstream(elsewhere.path() / "fight.script") << "200 X\n";
  // Both runners get these same arguments, with the script and the shot named relative to the
  // current folder, so each run reads and writes in its own folder.
  const std::vector<std::string> args{"--fight", "Rak,Glaid", "--shot", "150:fight.png", "fight.script"};
  // The dummy drivers let both runs go without a screen or a sound device.
  const std::map<std::string, std::optional<std::string>> headless{{"SDL_VIDEODRIVER", "dummy"},
                                                                   {"SDL_AUDIODRIVER", "dummy"}};

  std::vector<std::string> installed{tree.runner().string()};
  installed.insert(installed.end(), args.begin(), args.end());
  const faults::ChildEnd got = run_in(elsewhere.path(), installed, headless);
  ASSERT_TRUE(ran_cleanly(got)) << got.describe();
  EXPECT_EQ(got.err, "");
  const e2e::Frame installed_frame = e2e::load_png(elsewhere.path() / "fight.png");

  // A second folder keeps the two shots apart and keeps the sprites link out of the installed
  // runner's reach, where it would be found first.
  const ScratchDir build_run("build-run");
  // The build's runner finds its pictures through this link in its current folder.
  fs::create_directory_symlink(fs::path(BRAKMOR_BUILD_DIR) / "sprites", build_run.path() / "sprites");
  fs::copy_file(elsewhere.path() / "fight.script", build_run.path() / "fight.script");
  std::vector<std::string> built{BRAKMOR_SIM};
  built.insert(built.end(), args.begin(), args.end());
  const faults::ChildEnd want = run_in(build_run.path(), built, headless);
  ASSERT_TRUE(ran_cleanly(want)) << want.describe();

  // Two empty outputs would be equal too, so this gives the next comparison its meaning.
  EXPECT_NE(got.out, "");  // the strikes landed and were reported
  EXPECT_EQ(got.out, want.out);
  EXPECT_EQ(e2e::differing_pixels(installed_frame, e2e::load_png(build_run.path() / "fight.png")), 0u);
}

TEST(InstalledGame, WithoutItsDataNamesEveryFolderItTriedAndOpensNoWindow) {
  const InstalledTree tree;
  // Takes away pictures and sounds together but leaves the program where it was installed.
  fs::remove_all(tree.share() / "brakmor");
  const ScratchDir elsewhere("elsewhere");
  // XDG_DATA_DIRS names a folder that was never made. Left to its default, the search could find a
  // copy installed on the system, and the message would name other folders.
  const faults::ChildEnd end =
      run_in(elsewhere.path(), {tree.game().string()},
             {{"XDG_DATA_DIRS", (elsewhere.path() / "xdg").string()}, {"SDL_VIDEODRIVER", "dummy"}});
  // Status 1 marks a failed start; the command line errors tested below end with 2.
  EXPECT_TRUE(end.exited && end.status == 1) << end.describe();
  EXPECT_EQ(end.out, "");
  // The folders appear in the order they are searched: the current one, the program's, the
  // installed data, then the one from XDG_DATA_DIRS.
  EXPECT_EQ(end.err, "brakmor: cannot find the pictures: no sprites/ folder in " + elsewhere.path().string() + ", " +
                         (tree.prefix() / "bin").string() + ", " + (tree.share() / "brakmor").string() + ", " +
                         (elsewhere.path() / "xdg" / "brakmor").string() + "\n");
}

// One command line and its answer. out_starts is only a beginning, so an empty one accepts any
// output, while err must match to the last character.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out_starts;  // standard output begins with this
  std::string err;         // standard error, whole
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class InstalledCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// Without a display: a window it tried to open would fail the run.
TEST_P(InstalledCommandLine, AnswersWithoutOpeningAWindow) {
  const CommandLineCase& c = GetParam();
  const InstalledTree tree;
  std::vector<std::string> argv{tree.game().string()};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  // Naming the x11 driver keeps SDL from falling back on one that needs no DISPLAY, such as dummy
  // or Wayland, with which a window could open unnoticed.
  const faults::ChildEnd end = run_in(tree.prefix(), argv, {{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}});
  EXPECT_TRUE(end.exited && end.status == c.status) << end.describe();
  // Output shorter than out_starts is no special case: substr returns what there is, and the
  // comparison fails.
  EXPECT_EQ(end.out.substr(0, c.out_starts.size()), c.out_starts) << end.out;
  EXPECT_EQ(end.err, c.err);
}

// Must stay above the table: both are built at start-up in the order they stand here, and the
// table's rows copy this text.
const std::string kUsage =
    "usage: brakmor [--help] [--version] [--record FILE | --replay FILE] [--host [PORT] | --join HOST[:PORT]]\n"
    "               [--rounds 1|3|5] [--clock 0|60|99] [--computer easy|normal|hard] [--training [KIND1,KIND2]]\n"
    "               [--input-delay 0-3|auto]\n";
// Usage errors end with status 2 and repeat the usage after the message. --host may stand without
// a port, so in the --input-delay row the next option is not read as one, whereas --join takes the
// following word as its address and refuses --host as such. Port 65536 is one past the highest
// allowed. In the last row the escape byte must come back as the four characters \x1b, so that a
// message cannot send control codes to the terminal.
const CommandLineCase kCommandLines[] = {
    {"Version", {"--version"}, 0, std::string("brakmor ") + kVersion + "\n", ""},
    {"Help", {"--help"}, 0, kUsage + "Brakmor, a small", ""},
    {"ShortHelp", {"-h"}, 0, kUsage, ""},
    {"UnknownOption", {"--no-such-option"}, 2, "", "brakmor: unknown option --no-such-option\n" + kUsage},
    {"StrayArgument", {"sprites"}, 2, "", "brakmor: unexpected argument sprites\n" + kUsage},
    {"TwoOptions", {"--help", "--version"}, 2, "", "brakmor: one option at a time\n" + kUsage},
    {"HostPortZero", {"--host", "0"}, 2, "", "brakmor: bad port 0: a number from 1 to 65535\n" + kUsage},
    {"HostPortWords", {"--host", "seven"}, 2, "", "brakmor: bad port seven: a number from 1 to 65535\n" + kUsage},
    {"JoinNoAddress", {"--join"}, 2, "", "brakmor: --join needs one HOST[:PORT]\n" + kUsage},
    {"InputDelayTooLong",
     {"--host", "--input-delay", "4"},
     2,
     "",
     "brakmor: bad value for --input-delay: 0 to 3 or auto, not 4\n" + kUsage},
    {"JoinPortTooBig",
     {"--join", "example.org:65536"},
     2,
     "",
     "brakmor: bad port 65536: a number from 1 to 65535\n" + kUsage},
    {"JoinOddAddress", {"--join", "a;b"}, 2, "", "brakmor: bad address a;b: give HOST or HOST:PORT\n" + kUsage},
    {"JoinOption", {"--join", "--host"}, 2, "", "brakmor: bad address --host: give HOST or HOST:PORT\n" + kUsage},
    {"RouterWithoutHost", {"--router", "off"}, 2, "", "brakmor: --router goes with --host\n" + kUsage},
    {"RouterNoValue",
     {"--host", "--router"},
     2,
     "",
     "brakmor: --router needs off or a router's http:// address\n" + kUsage},
    {"RouterOddAddress",
     {"--host", "--router", "file:///etc/passwd\x1b[31m"},
     2,
     "",
     "brakmor: bad router file:///etc/passwd\\x1b[31m: give off or an http:// address\n" + kUsage},
};
INSTANTIATE_TEST_SUITE_P(Options, InstalledCommandLine, ::testing::ValuesIn(kCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brakmor::install
