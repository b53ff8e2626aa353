// What the readers say about files from other people: control bytes and broken UTF-8 never reach the
// terminal raw, an endless word is cut, and the line still names the file, the line and the reason.
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "common/terminal_text.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

namespace fs = std::filesystem;

// Whether `text` is valid UTF-8, asked of the C library rather than of the game's own code.
bool valid_utf8(const std::string& text) {
  static const bool locale_set = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  if (!locale_set) return false;
  std::mbstate_t state{};
  for (std::size_t at = 0; at < text.size();) {
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, text.data() + at, text.size() - at, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) return false;
    at += used == 0 ? 1 : used;
  }
  return true;
}

// What is wrong with a line of standard error as a terminal would take it, or "".
std::string terminal_fault(const std::string& line) {
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return "a raw control byte " + std::to_string(b);
  }
  if (!valid_utf8(line)) return "invalid UTF-8";
  return "";
}

struct Payload {
  const char* name;
  std::string word;
  std::string shown;        // how the word must appear
  std::string shown_split;  // how it appears where the reader splits words at a carriage return
};

const std::vector<Payload>& payloads() {
  static const std::vector<Payload> all = {
      {"Escape", "zz\x1b[31mzz", "zz\\x1b[31mzz", "zz\\x1b[31mzz"},
      {"Nul", std::string("zz\0zz", 5), "zz\\x00zz", "zz\\x00zz"},
      {"CarriageReturn", "zz\rzz", "zz\\x0dzz", "'zz'"},
      {"EndlessWord", std::string(10'000, 'w'), "…", "…"},
      {"InvalidUtf8", "zz\xff\xfe\xc3zz", "zz\\xff\\xfe\\xc3zz", "zz\\xff\\xfe\\xc3zz"},
  };
  return all;
}

struct Reader {
  const char* name;
  const char* file;
  std::string (*text)(const std::string& word);
  const char* args;  // FILE stands for the file
  int status;        // the program's exit status
  const char* said;  // the start of the line: "FILE:LINE: reason"
  bool splits_at_cr = false;
  const char* program = BRAKMOR_SIM;
};

const std::vector<Reader>& readers() {
  static const std::vector<Reader> all = {
      {"Script", "bad.txt", [](const std::string& w) { return "2 H\n1 " + w + "\n"; }, "bad.txt", 2,
       "script:2: unknown word '", true},
      {"ReplayLine", "bad.replay",
       [](const std::string& w) { return "#! brakmor replay 1\n#! --seed 1\n3 H\n1 " + w + "\n"; },
       "--replay bad.replay", 2, "bad.replay:4: unknown word '", true},
      {"ReplayOptions", "bad.replay", [](const std::string& w) { return "#! brakmor replay 1\n#! --seed " + w + "\n"; },
       "--replay bad.replay", 2, "bad.replay:2: --seed must be a whole number, not '", true},
      {"ReplayFormat", "bad.replay", [](const std::string& w) { return "#! brakmor replay " + w + "\n"; },
       "--replay bad.replay", 2, "bad.replay:1: unknown replay format '"},
      {"ReplayInTheWindow", "bad.replay",
       [](const std::string& w) { return "#! brakmor replay 1\n#! --seed 1 --fight Rak," + w + "\n"; },
       "--replay bad.replay", 2, "bad.replay:2: unknown fighter '", true, BRAKMOR_GAME},
      {"SettingsKey", "bad.ini", [](const std::string& w) { return "[player1]\nleft = " + w + "\n"; },
       "--settings bad.ini -", 0, "bad.ini:2: unknown key '"},
      {"SettingsSection", "bad.ini", [](const std::string& w) { return "\n[" + w + "]\n"; }, "--settings bad.ini -", 0,
       "bad.ini:2: unknown section ["},
  };
  return all;
}

struct Case {
  const Reader* reader;
  const Payload* payload;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.reader->name << " fed " << c.payload->name; }

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const Reader& r : readers())
    for (const Payload& p : payloads()) all.push_back({&r, &p});
  return all;
}

std::string with_file(std::string text, const std::string& file) {
  for (auto at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at + file.size()))
    text.replace(at, 4, file);
  return text;
}

// Runs one of the programs in `dir` with no display and nothing on standard input.
Result run_in(const fs::path& dir, const std::string& program, const std::string& args,
              const std::string& as_user = "") {
  const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY SDL_VIDEODRIVER=x11 " + as_user + "'" +
                              program + "' " + args + " < /dev/null > out.txt 2> err.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
}

class OutsideText : public SimDir, public ::testing::WithParamInterface<Case> {};

TEST_P(OutsideText, ReachesTheTerminalHarmlessCutAndStillNamed) {
  const Reader& reader = *GetParam().reader;
  const Payload& payload = *GetParam().payload;
  std::ofstream(dir / reader.file, std::ios::binary) << reader.text(payload.word);
  const Result r = run_in(dir, reader.program, reader.args);
  EXPECT_EQ(r.status, reader.status) << r.err;
  EXPECT_EQ(r.out, "");
  ASSERT_FALSE(r.err.empty());
  ASSERT_EQ(r.err.back(), '\n');
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(terminal_fault(line), "") << line;
    EXPECT_LT(line.size(), 200u) << line;
  }
  const std::string first = r.err.substr(0, r.err.find('\n'));
  EXPECT_EQ(first.rfind(reader.said, 0), 0u) << first;
  const std::string& shown = reader.splits_at_cr ? payload.shown_split : payload.shown;
  EXPECT_NE(first.find(shown), std::string::npos) << first << "\nlacks " << shown;
}

INSTANTIATE_TEST_SUITE_P(Readers, OutsideText, ::testing::ValuesIn(cases()), [](const auto& info) {
  return std::string(info.param.reader->name) + "_" + info.param.payload->name;
});

// Within its width a quote is whole; past it, cut within the width with "…", never inside a character.
TEST(QuotedForTerminal, KeepsWhatFitsAndCutsWhatDoesNot) {
  const struct {
    std::string text;
    std::size_t most;
    std::string shown;
  } cases[] = {
      {"plain words", 80, "plain words"},
      {"Zoë, Ærø", 8, "Zoë, Ærø"},
      {"Zoë, Ærø!", 8, "Zoë, Ær…"},
      {"tab\there", 80, "tab\\x09here"},
      {"\x7f\xc2\x9b"
       "31m",
       80, "\\x7f\\xc2\\x9b31m"},               // DEL, and the one-byte CSI of C1 in UTF-8
      {"\xed\xa0\x80", 80, "\\xed\\xa0\\x80"},  // a surrogate half is no character
      {"\xe2\x82", 80, "\\xe2\\x82"},           // a character cut short
      {"ab\x1b"
       "cd",
       7, "ab\\x1b…"},
      {"ab\x1b"
       "cd",
       6, "ab…"},  // an escape is never split
      {"abcdef", 6, "abcdef"},
      {"abcdefg", 6, "abcde…"},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_for_terminal(c.text, c.most), c.shown) << c.text;
}

// A file that cannot be read at all is named with the real reason, and no line number: none was read.
TEST_F(SimDir, AFileThatCannotBeReadIsNamedWithTheRealReason) {
  const struct {
    const char* name;
    const char* program;
    const char* args;
    int status;
    const char* said;  // FILE stands for the file; then the reason
    const char* after;
  } readers[] = {
      {"runner's replay", BRAKMOR_SIM, "--replay FILE", 2, "FILE: ", ""},
      {"window's replay", BRAKMOR_GAME, "--replay FILE", 2, "FILE: ", ""},
      {"script", BRAKMOR_SIM, "FILE", 2, "brakmor-sim: cannot read the script FILE: ", ""},
      {"runner's settings", BRAKMOR_SIM, "--settings FILE -", 0,
       "FILE: ", "; every setting is at its default and the file is left as it is"},
  };
  const struct {
    const char* name;
    void (*make)(const fs::path&);
    const char* reason;
  } faults[] = {
      {"missing", [](const fs::path&) {}, "no such file"},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder, not a file"},
      {"no permission",
       [](const fs::path& f) {
         std::ofstream(f) << "1 H\n";
         fs::permissions(f, fs::perms::none);
       },
       "cannot be read (Permission denied)"},
  };
  // As root every file can be read: the run drops to nobody, who still reaches the programs and this folder.
  const std::string as_user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  for (const auto& reader : readers) {
    for (const auto& fault : faults) {
      const fs::path file = dir / "the file";
      fs::remove_all(file);
      fault.make(file);
      const bool drop = std::string_view(fault.name) == "no permission";
      const Result r = run_in(dir, reader.program, with_file(reader.args, "'the file'"), drop ? as_user : "");
      std::string expected = with_file(reader.said, "the file") + fault.reason;
      // The runner's settings: a missing one is named, and the standard keys play.
      expected += std::string_view(fault.name) == "missing" && reader.status == 0 ? "; the standard keys are used"
                                                                                  : reader.after;
      EXPECT_EQ(r.status, reader.status) << reader.name << ", " << fault.name << ": " << r.err;
      EXPECT_EQ(r.err.substr(0, r.err.find('\n')), expected) << reader.name << ", " << fault.name;
    }
  }
}

}  // namespace
}  // namespace brakmor::test
