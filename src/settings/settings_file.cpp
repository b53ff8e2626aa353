/*
 * Turns the settings into sectioned text and back. The table in entries() gives each plain setting
 * its section, name, reader and writer, and the key bindings come from kBindableKeys; reading and
 * writing both walk these two, so they agree on names. On reading, the file is loaded whole, its
 * lines are applied one by one to settings that begin at their defaults, and key clashes are
 * settled after the last line. A refused value costs a warning and reading goes on. Writing builds
 * the full text before it hands it to write_atomically.
 */
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

#include "common/terminal_text.h"
#include "settings/atomic_write.h"

namespace brakmor {

namespace {

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMostBytes = 64 * 1024;

// The \r is cut as well, so a file with Windows line ends reads the same. For "  ab \r", first is
// 2 and last is 3, which gives two characters.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for a negative char, which a byte
  // above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<bool> switch_value(const std::string& value) {
  const std::string v = lower(value);
  if (v == "on" || v == "true" || v == "yes" || v == "1") return true;
  if (v == "off" || v == "false" || v == "no" || v == "0") return false;
  return std::nullopt;
}

std::optional<int> volume_value(const std::string& value) {
  int v = -1;
  // from_chars stops at the first character it cannot use, so end must be the end of the text:
  // "80%" stops at the % and is refused. "-3" is read whole but falls to the range check, and a
  // number too large for int comes back as an error.
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || v < 0 || v > 100)
    return std::nullopt;
  return v;
}

const char* on_off(bool b) { return b ? "on" : "off"; }

// The recent addresses as the file writes them: newest first, a comma between.
std::string joined(const std::vector<std::string>& list) {
  std::string text;
  // The space after the comma is only for the eye: read_recent splits at the comma and trims each
  // item.
  for (const std::string& item : list) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// The file's recent addresses, each checked as the Join field checks what is typed; a reason when one
// will not do. Duplicates count once, and only the newest kRecentAddresses are kept.
std::optional<std::string> read_recent(Settings& s, const std::string& value) {
  // The list is built apart from s, so one bad address refuses the whole line and leaves the
  // addresses in s as they were.
  std::vector<std::string> list;
  std::istringstream items(value);
  for (std::string item; std::getline(items, item, ',');) {
    item = trimmed(item);
    // An empty item is passed over: "a,,b" gives two addresses, and an empty value gives an empty
    // list, which is how joined writes one.
    if (item.empty()) continue;
    try {
      // Called only to see whether it throws; what is kept is the trimmed text, not the parsed
      // address.
      join_address(item);
    } catch (const AddressError&) {
      return "'" + quoted_for_terminal(item) + "' is not HOST or HOST:PORT";
    }
    // The first of two equal items stays, which is the newer one, as the list runs from newest to
    // oldest.
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
  }
  // Cut after duplicates are gone, so that a repeated address does not take the place of an older,
  // different one.
  if (list.size() > kRecentAddresses) list.resize(kRecentAddresses);
  s.recent_addresses = list;
  return std::nullopt;
}

// One entry of the file other than the key bindings: where it lives, how it is read (a reason when the
// value will not do) and how it is written.
struct Entry {
  const char* section;
  const char* name;
  // Must leave the settings untouched when it returns a reason, since the caller only warns and
  // goes on with the same object.
  std::function<std::optional<std::string>(Settings&, const std::string&)> read;
  // Gives the text that `read` gets back at the next start, so the two have to change together.
  std::function<std::string(const Settings&)> write;
};

// The member pointer picks the field, so one reader serves master, music and effects.
std::function<std::optional<std::string>(Settings&, const std::string&)> read_volume(int AudioSettings::*field) {
  return [field](Settings& s, const std::string& v) -> std::optional<std::string> {
    const auto volume = volume_value(v);
    if (!volume) return "a volume is a whole number from 0 to 100";
    s.audio.*field = *volume;
    return std::nullopt;
  };
}

std::function<std::string(const Settings&)> write_volume(int AudioSettings::*field) {
  return [field](const Settings& s) { return std::to_string(s.audio.*field); };
}

// Built on the first call and shared from then on. The order here is the order in the file, and
// entries of one section must stand together, or settings_text would open that section twice.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> list = {
      {"display", "fullscreen",
       [](Settings& s, const std::string& v) -> std::optional<std::string> {
         const auto on = switch_value(v);
         if (!on) return "fullscreen is on or off";
         s.fullscreen = *on;
         return std::nullopt;
       },
       [](const Settings& s) { return std::string(on_off(s.fullscreen)); }},
      {"sound", "master", read_volume(&AudioSettings::master), write_volume(&AudioSettings::master)},
      {"sound", "music", read_volume(&AudioSettings::music), write_volume(&AudioSettings::music)},
      {"sound", "effects", read_volume(&AudioSettings::effects), write_volume(&AudioSettings::effects)},
      {"sound", "muted",
       [](Settings& s, const std::string& v) -> std::optional<std::string> {
         const auto on = switch_value(v);
         if (!on) return "muted is on or off";
         s.audio.muted = *on;
         return std::nullopt;
       },
       [](const Settings& s) { return std::string(on_off(s.audio.muted)); }},
      {"match", "rounds",
       [](Settings& s, const std::string& v) -> std::optional<std::string> {
         const auto rounds = rounds_named(v);
         if (!rounds) return "rounds is 1, 3 or 5";
         s.match.rounds = *rounds;
         return std::nullopt;
       },
       [](const Settings& s) { return std::to_string(s.match.rounds); }},
      {"match", "clock",
       [](Settings& s, const std::string& v) -> std::optional<std::string> {
         const auto seconds = clock_named(lower(v));
         if (!seconds) return "clock is off, 60 or 99";
         s.match.clock_seconds = *seconds;
         return std::nullopt;
       },
       [](const Settings& s) {
         // The clock counts 0 as no limit and the file says "off" for it, while 60 is written as
         // "60".
         return s.match.clock_seconds == 0 ? std::string("off") : std::to_string(s.match.clock_seconds);
       }},
      {"match", "computer",
       [](Settings& s, const std::string& v) -> std::optional<std::string> {
         const auto strength = strength_named(lower(v));
         if (!strength) return "computer is easy, normal or hard";
         s.match.computer = *strength;
         return std::nullopt;
       },
       [](const Settings& s) { return std::string(strength_name(s.match.computer)); }},
      {"online", "port",
       [](Settings& s, const std::string& v) -> std::optional<std::string> {
         try {
           // port_number reports bad text by throwing, before anything is assigned; the catch
           // turns that into a reason like those of the other readers.
           s.online_port = port_number(v);
         } catch (const AddressError&) {
           return "a port is a number from 1 to 65535";
         }
         return std::nullopt;
       },
       [](const Settings& s) { return std::to_string(s.online_port); }},
      {"online", "recent", read_recent, [](const Settings& s) { return joined(s.recent_addresses); }},
      {"online", "input_delay",
       [](Settings& s, const std::string& v) -> std::optional<std::string> {
         const auto delay = input_delay_named(lower(v));
         if (!delay) return "input_delay is auto, 0, 1, 2 or 3";
         s.input_delay = *delay;
         return std::nullopt;
       },
       [](const Settings& s) { return input_delay_name(s.input_delay); }},
      {"pads", "mapping_file",
       [](Settings& s, const std::string& v) -> std::optional<std::string> {
         // Any text is accepted here, also an empty one; whether such a file exists is not looked
         // at.
         s.pad_mapping_file = v;
         return std::nullopt;
       },
       [](const Settings& s) { return s.pad_mapping_file; }},
  };
  return list;
}

// Both tables are asked, since a section may hold only key bindings. A new entry in either makes
// its section known without a list of names to keep up.
bool known_section(const std::string& section) {
  for (const Entry& e : entries())
    if (section == e.section) return true;
  for (const BindableKey& b : kBindableKeys)
    if (section == b.section) return true;
  return false;
}

// Reads the file whole, refusing what is not a plain file of a sensible size (a folder, a pipe that
// would never end, a device). Returns why it could not.
std::optional<std::string> file_bytes(const std::filesystem::path& file, std::string& bytes, bool& missing) {
  missing = false;
  // O_NONBLOCK lets the open of a pipe without a writer return at once instead of waiting, so that
  // the check for a plain file is reached.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Absence is told apart from failure: no problem is returned, and read_settings leaves
    // may_write true, so the first change can create the file.
    if (errno == ENOENT) {
      missing = true;
      return std::nullopt;
    }
    return std::string("cannot be read (") + std::strerror(errno) + ")";
  }
  struct stat info {};
  std::optional<std::string> problem;
  // Asked of the open descriptor and not of the path, so the answer is about the very file that is
  // read below.
  if (::fstat(fd, &info) != 0) {
    problem = std::string("cannot be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    problem = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a plain file";
  } else if (static_cast<std::size_t>(info.st_size) > kMostBytes) {
    problem = "is too large for a settings file";
  } else {
    char buffer[4096];
    ssize_t got = 0;
    // The size is checked again while reading, as a file can grow after fstat. At exactly 65536
    // bytes the loop still tries once more, which shows whether there is anything beyond the
    // limit.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= kMostBytes)
      bytes.append(buffer, static_cast<std::size_t>(got));
    if (got < 0) problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    if (bytes.size() > kMostBytes) problem = "is too large for a settings file";
  }
  ::close(fd);
  return problem;
}

// The bindings read from the file, with the line each came from.
struct BoundAt {
  // Points into kBindableKeys itself, so two records are for the same game key exactly when their
  // pointers are equal.
  const BindableKey* slot;
  int line;
};

// Two game keys on one keyboard key would move both at once: the later line gives way to its default,
// over and over until no two share a key (each round returns one entry to its default, so this ends).
void settle_shared_keys(Settings& s, std::vector<BoundAt>& from_file, const std::string& where,
                        std::ostream& warnings) {
  // Each round starts again from the last line, because a default put back may itself be a key
  // that another line has taken; that line then gives way in a later round.
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = from_file.rbegin(); it != from_file.rend() && !changed; ++it) {
      const SDL_Scancode mine = s.keys.scancode(it->slot->key);
      // Compared with every bindable key, not only those in the file, so a line also gives way
      // when it takes the key of a binding the file never mentions.
      for (const BindableKey& other : kBindableKeys) {
        if (other.key == it->slot->key || s.keys.scancode(other.key) != mine) continue;
        warnings << where << ':' << it->line << ": " << name_of(mine) << " is also " << other.section << ' '
                 << other.name << "; " << it->slot->section << ' ' << it->slot->name << " stays "
                 << name_of(it->slot->standard) << '\n';
        s.keys.bind(it->slot->key, it->slot->standard);
        // A reverse iterator's base() is the element after the one it shows, so one step further
        // gives the element itself.
        from_file.erase(std::next(it).base());
        changed = true;
        break;
      }
    }
  }
}

}  // namespace

std::filesystem::path standard_settings_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Testing the first character also turns away an empty variable, whose first character is the
  // terminator.
  if (config && config[0] == '/') return std::filesystem::path(config) / "brakmor" / "settings.ini";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".config" / "brakmor" / "settings.ini";
  return {};
}

ReadSettings read_settings(const std::filesystem::path& file, std::ostream& warnings) {
  ReadSettings result;
  const std::string where = quoted_file_name(file.string());
  std::string bytes;
  bool missing = false;
  if (const auto problem = file_bytes(file, bytes, missing)) {
    warnings << where << ": " << *problem << "; every setting is at its default and the file is left as it is\n";
    // Stops SettingsStore from replacing a file whose contents were never seen.
    result.may_write = false;
    return result;
  }
  if (missing) return result;

  Settings& s = result.settings;
  std::vector<BoundAt> from_file;
  std::istringstream lines(bytes);
  std::string section;
  // Before the first header the section is empty but counts as known, so a setting placed there
  // reaches the lookup and is reported, not dropped in silence.
  bool section_known = true;
  int number = 0;
  for (std::string raw; std::getline(lines, raw);) {
    ++number;
    const std::string text = trimmed(raw);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    auto warn = [&](const std::string& reason) { warnings << where << ':' << number << ": " << reason << '\n'; };
    if (text.front() == '[') {
      // This also catches a lone "[", so the substr below has at least two characters to work
      // with.
      if (text.back() != ']') {
        warn("a section is written [name]; the line is skipped");
        continue;
      }
      section = trimmed(text.substr(1, text.size() - 2));
      section_known = known_section(section);
      if (!section_known) warn("unknown section [" + quoted_for_terminal(section) + "]; its lines are skipped");
      continue;
    }
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
      warn("not a setting (name = value); the line is skipped");
      continue;
    }
    // The header of an unknown section has had its warning, so its settings are dropped without
    // one each.
    if (!section_known) continue;
    const std::string name = trimmed(text.substr(0, equals));
    // Split at the first equals sign only, so a value may contain more: "mapping_file = a=b" gives
    // "a=b".
    const std::string value = trimmed(text.substr(equals + 1));

    bool found = false;
    for (const Entry& e : entries()) {
      if (section != e.section || name != e.name) continue;
      found = true;
      if (const auto reason = e.read(s, value)) {
        // The default goes through the entry's own writer, so the warning shows it as the file
        // would, such as "off" for fullscreen.
        const std::string standard = e.write(Settings{});
        warn("'" + quoted_for_terminal(value) + "' for " + name + ": " + *reason + "; it stays " +
             (standard.empty() ? "empty" : standard));
      }
    }
    for (const BindableKey& b : kBindableKeys) {
      if (section != b.section || name != b.name) continue;
      found = true;
      const auto scancode = scancode_named(value);
      const std::string keeps = std::string("; ") + b.section + ' ' + b.name + " stays " + name_of(b.standard);
      if (!scancode) {
        warn("unknown key '" + quoted_for_terminal(value) + "'" + keeps);
      } else if (*scancode == SDL_SCANCODE_F11) {
        warn("F11 switches fullscreen and cannot be bound" + keeps);
      } else {
        s.keys.bind(b.key, *scancode);
        // A key set twice keeps one record, that of the later line. Removing the old one and
        // adding at the end also keeps from_file in line order, which settle_shared_keys relies
        // on.
        std::erase_if(from_file, [&](const BoundAt& a) { return a.slot == &b; });
        from_file.push_back({&b, number});
      }
    }
    if (!found) {
      const std::string full = section.empty() ? name : "[" + section + "] " + name;
      warn("unknown setting '" + quoted_for_terminal(full) + "'; the line is skipped");
    }
  }
  // Only now, since clashes halfway through mean nothing: when two bindings swap J and K, both are
  // on K after the first line and apart again after the second.
  settle_shared_keys(s, from_file, where, warnings);
  return result;
}

std::string settings_text(const Settings& settings) {
  std::ostringstream out;
  out << "# Brakmor's settings. The game rewrites this file whenever a setting changes in the game.\n"
         "# Keys are named as SDL names them: letters, digits, Left, Right, Up, Down, Space, Return,\n"
         "# \"Left Shift\", \"Keypad 4\" and so on.\n";
  std::string section;
  auto open = [&](const char* name) {
    // A header is written only when the section changes, so neighbouring entries of one section
    // share it.
    if (section == name) return;
    section = name;
    out << "\n[" << name << "]\n";
  };
  for (const Entry& e : entries()) {
    if (std::string(e.section) == "pads") continue;  // written last, after the keys
    open(e.section);
    out << e.name << " = " << e.write(settings) << '\n';
  }
  for (const BindableKey& b : kBindableKeys) {
    open(b.section);
    out << b.name << " = " << name_of(settings.keys.scancode(b.key)) << '\n';
  }
  for (const Entry& e : entries()) {
    if (std::string(e.section) != "pads") continue;
    open(e.section);
    out << e.name << " = " << e.write(settings) << '\n';
  }
  return out.str();
}

std::optional<std::string> write_settings(const std::filesystem::path& file, const Settings& settings) {
  if (file.empty()) return "there is no place for it (neither XDG_CONFIG_HOME nor HOME is set)";
  std::error_code error;
  // With an error_code this does not throw, and folders that are already there are no error.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return "cannot make the folder " + file.parent_path().string() + " (" + error.message() + ")";

  return write_atomically(file, settings_text(settings));
}

}  // namespace brakmor
