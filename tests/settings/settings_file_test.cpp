// The settings file: what the game takes from good, bad and hostile files, what it says about them, and
// how it writes the file back.
#include "settings/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/kept_audio.h"
#include "settings/settings_store.h"

namespace brakmor {
namespace {

namespace fs = std::filesystem;

// Gives a test a new folder of its own, so nothing is carried over from another test or from the
// player's real settings. The file is only a path at first: a test that wants one on disk writes
// it.
class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the folder's real
    // name is known only after the call.
    std::string pattern = (fs::temp_directory_path() / "brakmor-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "settings.ini";
  }
  void TearDown() override {
    // A test may have taken away the right to write in the folder. Without giving it back, the
    // files inside could not be deleted.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  fs::path dir;
  fs::path file;
};

// The whole of what a settings value means, written out: two settings are the same when these are.
std::string all_of(const Settings& s) { return settings_text(s); }

// Starts from the defaults, so a case names only what should differ and the comparison also
// catches a setting that changed when it should not have.
Settings with(const std::function<void(Settings&)>& change) {
  Settings s;
  change(s);
  return s;
}

struct Case {
  const char* name;
  std::string text;
  std::function<void(Settings&)> used;  // what the game takes, from the defaults
  // The order matters too, as the whole output is compared. Clashes between keys need not come out
  // in the order of the file's lines.
  std::string said;                     // its warnings, FILE standing for the file's path
};

// The search goes on behind the path just put in. Starting again at the same place would never end
// if the path itself contained "FILE".
std::string with_path(std::string text, const std::string& path) {
  for (auto at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at + path.size()))
    text.replace(at, 4, path);
  return text;
}

// Runs each text through read_settings and compares the resulting settings and the exact warnings.
// A bad entry costs only itself: the entries around it still count, and the setting keeps the
// value it had.
TEST_F(SettingsFile, TakesWhatIsGoodAndSaysWhatIsNot) {
  // Numbers are tried past both ends of their range. For master, 99999999999999999999 does not
  // even fit in 64 bits, and it must get the same warning as 101 instead of wrapping round to some
  // volume that looks valid.
  const Case cases[] = {
      {"every entry",
       "[display]\nfullscreen = on\n[sound]\nmaster = 80\nmusic = 0\neffects = 100\nmuted = yes\n"
       "[player1]\nleft = A\nright = d\njump = W\nattack = Left Ctrl\n"
       "[player2]\nleft = Keypad 4\nright = Keypad 6\njump = Keypad 8\nattack = Return\n"
       "[match]\nrounds = 5\nclock = 99\ncomputer = Hard\n[pads]\nmapping_file = /home/p/my pads.txt\n",
       [](Settings& s) {
         s.fullscreen = true;
         // In the order master, music, effects, muted, as the text above gives them.
         s.audio = {80, 0, 100, true};
         s.keys.bind(Key::F, SDL_SCANCODE_A);
         s.keys.bind(Key::H, SDL_SCANCODE_D);
         s.keys.bind(Key::T, SDL_SCANCODE_W);
         s.keys.bind(Key::X, SDL_SCANCODE_LCTRL);
         // A control is named by the key it has by default: player2's left starts on the Left
         // arrow, so "left = Keypad 4" binds Key::Left to the keypad's 4.
         s.keys.bind(Key::Left, SDL_SCANCODE_KP_4);
         s.keys.bind(Key::Right, SDL_SCANCODE_KP_6);
         s.keys.bind(Key::Up, SDL_SCANCODE_KP_8);
         s.keys.bind(Key::K, SDL_SCANCODE_RETURN);
         s.pad_mapping_file = "/home/p/my pads.txt";
         s.match = {5, 99, ComputerStrength::Hard};
       },
       ""},
      {"a match's options, the clock off by its word", "[match]\nrounds = 3\nclock = OFF\n",
       [](Settings& s) { s.match.rounds = 3; }, ""},
      {"bad match options", "[match]\nrounds = 2\nclock = 30\ncomputer = brutal\nround = 3\n", [](Settings&) {},
       "FILE:2: '2' for rounds: rounds is 1, 3 or 5; it stays 1\n"
       "FILE:3: '30' for clock: clock is off, 60 or 99; it stays off\n"
       "FILE:4: 'brutal' for computer: computer is easy, normal or hard; it stays normal\n"
       "FILE:5: unknown setting '[match] round'; the line is skipped\n"},
      {"empty", "", [](Settings&) {}, ""},
      {"comments, blanks, spaces and Windows line ends",
       "# mine\r\n\r\n; also a comment\r\n  [ display ]  \r\n\tfullscreen=ON\r\n",
       [](Settings& s) { s.fullscreen = true; }, ""},
      {"unknown entries",
       "[display]\nfullscreen = on\nbrightness = 3\n[cheats]\ngod = on\n[sound]\nmaster = 5\ngod = on\nvolume = 3\n",
       [](Settings& s) {
         // The warning for [cheats] covers the "god = on" below it, which gets none of its own.
         // The next known section ends the skipping, so master = 5 is taken, and the second "god =
         // on", now under [sound], is warned about by itself.
         s.fullscreen = true;
         s.audio.master = 5;
       },
       "FILE:3: unknown setting '[display] brightness'; the line is skipped\n"
       "FILE:4: unknown section [cheats]; its lines are skipped\n"
       "FILE:8: unknown setting '[sound] god'; the line is skipped\n"
       "FILE:9: unknown setting '[sound] volume'; the line is skipped\n"},
      {"broken lines", "fullscreen = on\n[display\n[sound]\nmaster 50\n= 7\nmusic = 20\n\x01\xff\xfe\n",
       [](Settings& s) { s.audio.music = 20; },
       "FILE:1: unknown setting 'fullscreen'; the line is skipped\n"
       "FILE:2: a section is written [name]; the line is skipped\n"
       "FILE:4: not a setting (name = value); the line is skipped\n"
       "FILE:5: unknown setting '[sound] '; the line is skipped\n"
       "FILE:7: not a setting (name = value); the line is skipped\n"},
      {"bad values",
       "[display]\nfullscreen = maybe\n[sound]\nmaster = 101\nmusic = -1\neffects = loud\nmuted =\n"
       "master = 99999999999999999999\n",
       [](Settings&) {},
       "FILE:2: 'maybe' for fullscreen: fullscreen is on or off; it stays off\n"
       "FILE:4: '101' for master: a volume is a whole number from 0 to 100; it stays 100\n"
       "FILE:5: '-1' for music: a volume is a whole number from 0 to 100; it stays 70\n"
       "FILE:6: 'loud' for effects: a volume is a whole number from 0 to 100; it stays 100\n"
       "FILE:7: '' for muted: muted is on or off; it stays off\n"
       "FILE:8: '99999999999999999999' for master: a volume is a whole number from 0 to 100; it stays 100\n"},
      {"a binding to an unknown key", "[player1]\nleft = Banana\njump = F11\nattack =\nright = J\n",
       [](Settings& s) { s.keys.bind(Key::H, SDL_SCANCODE_J); },
       "FILE:2: unknown key 'Banana'; player1 left stays F\n"
       "FILE:3: F11 switches fullscreen and cannot be bound; player1 jump stays T\n"
       "FILE:4: unknown key ''; player1 attack stays X\n"},
      {"two game keys on one keyboard key", "[player1]\nleft = H\n[player2]\nattack = J\nleft = J\n",
       [](Settings& s) { s.keys.bind(Key::K, SDL_SCANCODE_J); },
       "FILE:5: J is also player2 attack; player2 left stays Left\n"
       "FILE:2: H is also player1 right; player1 left stays F\n"},
      {"the online port and the addresses last joined, each once, the newest five",
       "[online]\nport = 7600\nrecent = 192.0.2.1:7510, example.org,192.0.2.1:7510, a, b, c, d\n",
       [](Settings& s) {
         s.online_port = 7600;
         s.recent_addresses = {"192.0.2.1:7510", "example.org", "a", "b", "c"};
       },
       ""},
      {"bad online entries", "[online]\nport = 0\nrecent = good.example, a;b\nport = 99999\nrecent = x:0\n",
       [](Settings&) {},
       "FILE:2: '0' for port: a port is a number from 1 to 65535; it stays 7510\n"
       "FILE:3: 'good.example, a;b' for recent: 'a;b' is not HOST or HOST:PORT; it stays empty\n"
       "FILE:4: '99999' for port: a port is a number from 1 to 65535; it stays 7510\n"
       "FILE:5: 'x:0' for recent: 'x:0' is not HOST or HOST:PORT; it stays empty\n"},
      {"the online input delay, a number of ticks", "[online]\ninput_delay = 1\n",
       [](Settings& s) { s.input_delay = 1; }, ""},
      {"the online input delay, auto by its word in any case", "[online]\ninput_delay = 0\ninput_delay = AUTO\n",
       [](Settings&) {}, ""},
      {"bad online input delays", "[online]\ninput_delay = 4\ninput_delay = -1\ninput_delay = fast\n", [](Settings&) {},
       "FILE:2: '4' for input_delay: input_delay is auto, 0, 1, 2 or 3; it stays auto\n"
       "FILE:3: '-1' for input_delay: input_delay is auto, 0, 1, 2 or 3; it stays auto\n"
       "FILE:4: 'fast' for input_delay: input_delay is auto, 0, 1, 2 or 3; it stays auto\n"},
      {"players swapping keys", "[player1]\nleft = Left\n[player2]\nleft = F\n",
       [](Settings& s) {
         // Clashes have to be judged on the finished bindings. Judged line by line, "left = Left"
         // would be refused, because player2 still holds that key until the later line moves it to
         // F.
         s.keys.bind(Key::F, SDL_SCANCODE_LEFT);
         s.keys.bind(Key::Left, SDL_SCANCODE_F);
       },
       ""},
  };
  for (const Case& c : cases) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read. Truncating removes the text of the case before.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    std::ostringstream said;
    const ReadSettings read = read_settings(file, said);
    EXPECT_EQ(all_of(read.settings), all_of(with(c.used))) << c.name;
    EXPECT_EQ(said.str(), with_path(c.said, file.string())) << c.name;
    // Warnings about single lines do not forbid saving; only a file that could not be read as a
    // whole does.
    EXPECT_TRUE(read.may_write) << c.name;
  }
}

// Runs `act` in a child process that holds no privileges (as root the test would be allowed anything),
// and returns what it wrote.
std::string unprivileged(const std::function<std::string()>& act) {
  // The child's memory is its own after the fork, so whatever act changes there is lost to the
  // test. Only the text sent through this pipe comes back.
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
    const std::string text = act();
    const ssize_t wrote = ::write(pipe_fds[1], text.data(), text.size());
    // _Exit leaves without running destructors or exit handlers, so the child neither removes the
    // test's folder nor goes on as a second test run. A write that was cut short is reported as
    // code 3.
    std::_Exit(wrote == static_cast<ssize_t>(text.size()) ? 0 : 3);
  }
  ::close(pipe_fds[1]);
  std::string text;
  char buffer[512];
  // Reads until the end of the pipe, which comes only when no write end is open; that is why the
  // parent closed its own first. Reading before waitpid also keeps a child with much to say from
  // blocking on a full pipe while the parent waits for it.
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal has no exit code, so both checks are needed. The added words make
  // the caller's comparison fail and show why.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "[the child failed]";
  return text;
}

TEST_F(SettingsFile, AFileThatCannotBeReadLeavesEverySettingAtItsDefaultAndTheFileAlone) {
  const std::string defaults = "; every setting is at its default and the file is left as it is\n";
  struct FileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // The middle of the message: the path comes before it and the shared ending in defaults after
    // it.
    std::string said;
  };
  // Opening a pipe for reading normally blocks until someone writes, so that case also shows that
  // read_settings returns at all. The large file begins with a valid master = 5, which must not be
  // used: the file is refused whole, not cut at the limit.
  const FileCase cases[] = {
      {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }, ": is a folder, not a file"},
      {"a pipe that never ends", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       ": is not a plain file"},
      {"far too large",
       [](const fs::path& f) { std::ofstream(f) << "[sound]\nmaster = 5\n"
                                                << std::string(100 * 1024, '#'); },
       ": is too large for a settings file"},
  };
  for (const FileCase& c : cases) {
    // remove_all, because the case before may have left a folder or a pipe here and not a plain
    // file.
    fs::remove_all(file);
    c.make(file);
    std::ostringstream said;
    const ReadSettings read = read_settings(file, said);
    EXPECT_EQ(all_of(read.settings), all_of(Settings{})) << c.name;
    EXPECT_EQ(said.str(), file.string() + c.said + defaults) << c.name;
    // With may_write false a later save must leave this path alone, so a file the game could not
    // understand is not replaced by defaults.
    EXPECT_FALSE(read.may_write) << c.name;
  }

  // No permission to read it.
  fs::remove_all(file);
  std::ofstream(file) << "[display]\nfullscreen = on\n";
  fs::permissions(file, fs::perms::none);
  // Root may read a file whatever its permissions say, so the reading is done by the unprivileged
  // child. Its warning, may_write and fullscreen are joined into one string, as only text crosses
  // the pipe.
  const std::string said = unprivileged([&] {
    std::ostringstream out;
    const ReadSettings read = read_settings(file, out);
    return out.str() + (read.may_write ? "may write" : "leaves it") + (read.settings.fullscreen ? " on" : " off");
  });
  EXPECT_EQ(said, file.string() + ": cannot be read (Permission denied)" + defaults + "leaves it off");

  // A missing file is no fault.
  fs::remove_all(file);
  std::ostringstream quiet;
  const ReadSettings missing = read_settings(file, quiet);
  EXPECT_EQ(quiet.str(), "");
  // Unlike an unreadable file, a missing one may be written, or a first start could never create
  // it.
  EXPECT_TRUE(missing.may_write);
  EXPECT_EQ(all_of(missing.settings), all_of(Settings{}));
}

// Online play's delay is auto unless the player chose one, and the file says so.
TEST(SettingsDefaults, TheOnlineInputDelayIsAuto) {
  EXPECT_EQ(Settings{}.input_delay, kAutoInputDelay);
  // The whole [online] block is matched, so the automatic delay is written as the word auto and
  // not as the number behind kAutoInputDelay, and an empty address list still gets its line.
  EXPECT_NE(settings_text(Settings{}).find("[online]\nport = 7510\nrecent = \ninput_delay = auto\n"), std::string::npos)
      << settings_text(Settings{});
}

TEST_F(SettingsFile, KeptValuesSurviveARestart) {
  const fs::path deep = dir / "config" / "brakmor" / "settings.ini";  // its folders are made on the way
  // The values are chosen away from the defaults, such as port 7777 against 7510 and delay 3
  // against auto. A setting left out when writing would come back as its default and show up in
  // the comparison.
  const Settings changed = with([](Settings& s) {
    s.fullscreen = true;
    s.audio = {10, 20, 30, true};
    s.keys.bind(Key::X, SDL_SCANCODE_LSHIFT);
    s.keys.bind(Key::Up, SDL_SCANCODE_KP_8);
    s.pad_mapping_file = "/somewhere/pads.txt";
    s.match = {3, 60, ComputerStrength::Easy};
    s.online_port = 7777;
    // Five addresses, the most that are kept, with and without a port, so none may be lost or
    // reordered on the way through the file.
    s.recent_addresses = {"192.0.2.5:7777", "friend.example.org", "198.51.100.2", "203.0.113.9:9000", "a-b_c"};
    s.input_delay = 3;
  });
  {
    // The first store is gone before the second opens the same path, so the second can know the
    // values only from the file.
    std::ostringstream said;
    SettingsStore first(deep, said);
    first.change([&](Settings& s) { s = changed; });
    EXPECT_EQ(said.str(), "");
  }
  std::ostringstream said;
  SettingsStore second(deep, said);
  EXPECT_EQ(all_of(second.settings()), all_of(changed));
  EXPECT_EQ(said.str(), "");
  // The temporary file went into place: nothing else is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(deep.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// What reaches the mixer: every tick, whatever is kept.
class HeardVolumes final : public SoundPlayer {
 public:
  void after_tick(const std::vector<std::string_view>&, std::optional<std::string_view>,
                  const AudioSettings& settings) override {
    // Stored as a copy, so each tick's volumes can still be compared after the caller's object has
    // changed.
    heard.push_back(settings);
  }
  std::vector<AudioSettings> heard;
};

// The volumes the game hands over are played at once and written to the file only when they changed.
TEST_F(SettingsFile, ChangedVolumesAndMuteAreKeptAndTheSameOnesWriteNothing) {
  std::ofstream(file) << "[sound]\nmaster = 60\n";
  std::ostringstream said;
  SettingsStore store(file, said);
  HeardVolumes mixer;
  KeptAudio kept(mixer, store);
  const AudioSettings start = store.settings().audio;
  // The same volumes as the store already holds: they go to the mixer, but must not cause a save.
  kept.after_tick({}, std::nullopt, start);
  {
    std::ifstream in(file);
    // The raw text is compared because a save writes out the other settings too. Reading the
    // values back would not reveal a needless rewrite, as master would still be 60.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[sound]\nmaster = 60\n");  // untouched
  }
  AudioSettings muted = start;
  muted.muted = true;
  kept.after_tick({}, std::nullopt, muted);
  // Built on the muted settings, so the last tick has both changes: muted and master 30.
  AudioSettings quieter = muted;
  quieter.master = 30;
  kept.after_tick({}, std::nullopt, quieter);
  // Three ticks give three entries, the unchanged one included. ASSERT stops here if there are
  // fewer, before the index 2 below would run past the end.
  ASSERT_EQ(mixer.heard.size(), 3u);
  EXPECT_EQ(mixer.heard[2], quieter);
  std::ostringstream again;
  // A new store on the same file stands for the next start of the game: it sees only what was
  // really written.
  SettingsStore restarted(file, again);
  EXPECT_EQ(restarted.settings().audio, quieter);
  EXPECT_EQ(said.str() + again.str(), "");
}

// The names the Controls page shows follow the bindings; the rest keep their own.
TEST(ControlNamesOf, TheBoundKeys) {
  KeyBindings keys;
  EXPECT_EQ(control_names(keys).of, ControlNames{}.of);
  keys.bind(Key::H, SDL_SCANCODE_J);
  // A keypad key, because its name has to differ from that of the plain 8. "Keypad 8" is also the
  // spelling the settings file accepts.
  keys.bind(Key::Up, SDL_SCANCODE_KP_8);
  const ControlNames names = control_names(keys);
  EXPECT_EQ(names[Key::H], "J");
  EXPECT_EQ(names[Key::Up], "Keypad 8");
  EXPECT_EQ(names[Key::F], "F");
  EXPECT_EQ(names[Key::Escape], "Escape");
}

// A failed save must cost neither the change in the running game nor the settings already on disk,
// and a store that could not read its file must not try to write it.
TEST_F(SettingsFile, AFileThatCannotBeWrittenCostsAWarningAndKeepsTheOldOne) {
  std::ofstream(file) << "[sound]\nmaster = 42\n";
  // Read and execute for everyone let the child reach the file even under another user id, while
  // nobody may create anything in the folder.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  // The file itself is open to all, so the failure can only come from the folder, where the new
  // file has to be made before it replaces the old one.
  fs::permissions(file, fs::perms::all);
  const std::string said = unprivileged([&] {
    std::ostringstream out;
    SettingsStore store(file, out);
    store.change([](Settings& s) { s.fullscreen = true; });
    // Gives "on 42": the change holds in memory although it was not saved, and master shows that
    // the old file had been read.
    return out.str() + (store.settings().fullscreen ? "on" : "off") + " " +
           std::to_string(store.settings().audio.master);
  });
  EXPECT_EQ(said, file.string() + ": not saved: cannot write in " + dir.string() + " (Permission denied)\non 42");
  std::ostringstream quiet;
  // Read again by the parent: the old content is whole, with master at 42 and fullscreen still
  // off.
  EXPECT_EQ(read_settings(file, quiet).settings.audio.master, 42);
  EXPECT_FALSE(read_settings(file, quiet).settings.fullscreen);

  // A file where its folder should be: said once at the start, and nothing is tried later.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  // Makes an empty plain file named config. A path leading through it fails with "Not a
  // directory", which counts as unreadable and not as merely missing, so saving is off from the
  // start.
  std::ofstream(dir / "config");
  const fs::path blocked = dir / "config" / "brakmor" / "settings.ini";
  std::ostringstream out;
  SettingsStore store(blocked, out);
  store.change([](Settings& s) { s.fullscreen = true; });
  EXPECT_EQ(out.str(), blocked.string() +
                           ": cannot be read (Not a directory); every setting is at its default and the file is left "
                           "as it is\n");
  // Called directly, since the store above no longer writes. rfind from position 0 tests only the
  // start of the message, leaving the system's reason open. Had the write succeeded, the empty
  // fallback text would not match and the test would fail.
  EXPECT_EQ(write_settings(blocked, Settings{})
                .value_or("")
                .rfind("cannot make the folder " + blocked.parent_path().string(), 0),
            0u);
}

TEST_F(SettingsFile, LivesUnderXdgConfigHomeOrTheHomeFolder) {
  struct PathCase {
    // A null pointer means the variable is not set at all, which is a different case from an empty
    // value, though both fall back to the home folder.
    const char* config;
    const char* home;
    std::string path;
  };
  const PathCase cases[] = {
      {"/x/conf", "/home/p", "/x/conf/brakmor/settings.ini"},
      {nullptr, "/home/p", "/home/p/.config/brakmor/settings.ini"},
      {"", "/home/p", "/home/p/.config/brakmor/settings.ini"},
      {"relative/conf", "/home/p", "/home/p/.config/brakmor/settings.ini"},  // only an absolute path counts
      {nullptr, nullptr, ""},
  };
  // Copied into strings at once, because the setenv calls below may invalidate what getenv
  // returned. A null result must be checked first, as a std::string cannot be made from it.
  const std::string saved_config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  auto set = [](const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  };
  for (const PathCase& c : cases) {
    set("XDG_CONFIG_HOME", c.config);
    set("HOME", c.home);
    EXPECT_EQ(standard_settings_path().string(), c.path);
  }
  std::ostringstream said;
  // Relies on the last case of the table having left both variables unset, so the standard path is
  // empty here. The warning comes once, and the change that follows adds no second one.
  SettingsStore nowhere(standard_settings_path(), said);
  nowhere.change([](Settings& s) { s.fullscreen = true; });
  EXPECT_EQ(said.str(), "no place for the settings file (neither XDG_CONFIG_HOME nor HOME is set); nothing is kept\n");
  set("XDG_CONFIG_HOME", saved_config.empty() ? nullptr : saved_config.c_str());
  set("HOME", saved_home.empty() ? nullptr : saved_home.c_str());
}

// The Join page's recent addresses: the one joined goes first, once only, and no more than five stay.
TEST(RecentAddresses, TheNewestFirstEachOnceFiveAtMost) {
  using List = std::vector<std::string>;
  // Joining f with five already kept pushes out e, the oldest. Joining e, which is in the list
  // already, only moves it to the front, so nothing is lost; joining a, already first, changes
  // nothing.
  const struct {
    List before;
    std::string joined;
    List after;
  } cases[] = {
      {{}, "a", {"a"}},
      {{"a", "b"}, "c", {"c", "a", "b"}},
      {{"a", "b", "c"}, "b", {"b", "a", "c"}},
      {{"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
      {{"a", "b", "c", "d", "e"}, "e", {"e", "a", "b", "c", "d"}},
      {{"a", "b", "c", "d", "e"}, "a", {"a", "b", "c", "d", "e"}},
  };
  for (const auto& c : cases) EXPECT_EQ(with_recent(c.before, c.joined), c.after) << c.joined;
}

}  // namespace
}  // namespace brakmor
