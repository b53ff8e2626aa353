/*
 * Turns the runner's command line into Options, and throws UsageError with a one-line reason when
 * a word or a combination is refused. parse_options walks the words from left to right, each
 * option taking its value from the word after it, and the small readers above it check that
 * value's form and range. Rules that involve several options wait until the loop is over, so the
 * options may come in any order. read_replay sends a replay's options line through the same
 * parser, which keeps the two spellings alike.
 */
#include "sim/options.h"

#include <charconv>

#include "common/input_delay.h"
#include "common/terminal_text.h"
#include "replay/replay_setup.h"

namespace brakmor::sim {

namespace {

// The whole text has to be the number. from_chars stops at the first character it cannot use, so
// "12x" leaves the end short of the text and is refused, as are a leading space, a plus sign and a
// value too large for Number. An unsigned Number takes no minus sign either.
template <typename Number>
Number number(const std::string& text, const std::string& what) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw UsageError(what + " must be a whole number, not '" + quoted_for_terminal(text) + "'");
  return value;
}

// The set-up's words are the replay's: one reading of them for both.
template <typename Read>
auto setup_word(Read read) {
  // Callers such as read_replay catch UsageError, so a set-up error has to be turned into one to
  // reach them with its message.
  try {
    return read();
  } catch (const replay::SetupError& e) {
    throw UsageError(e.what());
  }
}

// MASTER,MUSIC,EFFECTS, each a whole percentage.
AudioSettings volumes(const std::string& text) {
  AudioSettings s;
  // The pointers stand in the order of the words in the text, so part i goes straight to its
  // field.
  int* parts[] = {&s.master, &s.music, &s.effects};
  std::size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    // The last part runs to the end of the text, which is how an extra part is caught:
    // "80,50,100,5" gives 80, 50 and then "100,5", which number() refuses. With "80,50" the second
    // search finds no comma and the error below is thrown.
    const std::size_t comma = i < 2 ? text.find(',', from) : text.size();
    if (comma == std::string::npos)
      throw UsageError("--volume takes MASTER,MUSIC,EFFECTS, not '" + quoted_for_terminal(text) + "'");
    *parts[i] = number<int>(text.substr(from, comma - from), "--volume");
    if (*parts[i] < 0 || *parts[i] > 100) throw UsageError("--volume takes percentages from 0 to 100");
    from = comma + 1;
  }
  return s;
}

// Both ends are allowed: 0 to 100 takes 0 and 100.
int ranged(const std::string& text, const std::string& what, int low, int high) {
  const int v = number<int>(text, what);
  if (v < low || v > high)
    throw UsageError(what + " takes " + std::to_string(low) + " to " + std::to_string(high) + ", not " +
                     quoted_for_terminal(text));
  return v;
}

// 0 to 3 ticks, or auto (each side its own, from its round trip).
int delay_named(const std::string& text) {
  if (const auto delay = input_delay_named(text)) return *delay;
  throw UsageError("--input-delay takes 0 to " + std::to_string(kLongestInputDelay) + " or auto, not " +
                   quoted_for_terminal(text));
}

// The first network option, whichever it is, creates the online part, so --net-loss may stand
// before --host and both fill the same struct. Its presence therefore does not prove that the run
// hosts or joins; check_online is told that separately.
OnlineOptions& online(Options& o) {
  if (!o.online) o.online.emplace();
  return *o.online;
}

// The online options that only make sense with --host or --join, and what each may be.
void online_option(Options& o, const std::string& arg, const std::string& v) {
  if (arg == "--tick-ms")
    online(o).tick_ms = ranged(v, arg, 1, 1000);
  else if (arg == "--input-delay")
    online(o).input_delay = delay_named(v);
  else if (arg == "--net-delay")
    online(o).net_delay = ranged(v, arg, 0, 2000);
  else if (arg == "--net-jitter")
    online(o).net_jitter = ranged(v, arg, 0, 2000);
  else if (arg == "--net-loss")
    online(o).net_loss = ranged(v, arg, 0, 100);
  else if (arg == "--net-dup")
    online(o).net_dup = ranged(v, arg, 0, 100);
  else if (arg == "--net-seed")
    online(o).net_seed = number<unsigned>(v, arg);
  else if (arg == "--as-version")
    online(o).as_version = v;
}

// Keep this list equal to the branches of online_option. A name only listed here would swallow its
// value without effect, and a name only handled there would end as an unknown option.
bool takes_online_value(const std::string& arg) {
  return arg == "--tick-ms" || arg == "--input-delay" || arg == "--net-delay" || arg == "--net-jitter" ||
         arg == "--net-loss" || arg == "--net-dup" || arg == "--net-seed" || arg == "--as-version";
}

// Runs once all words are read. The host's offer settles the seed, size, kinds and match for both
// sides, so a guest may not set them, while a host may set all but the computer's strength.
void check_online(const Options& o, bool hosting_or_joining, bool seed_given) {
  if (!o.online) return;
  if (!hosting_or_joining) throw UsageError("the network options need --host PORT or --join ADDR:PORT");
  if (!o.replay.empty() || o.synctest > 0 || o.second || !o.settings_file.empty())
    throw UsageError("an online fight takes no --replay, --synctest, --second or --settings");
  if (o.training) throw UsageError("training is played alone: no --training with --host or --join");
  if (!o.online->hosting && (o.fight || o.size || seed_given || o.match != MatchOptions{}))
    throw UsageError(
        "the host chooses the fight: no --fight, --size, --seed, --rounds, --clock or --computer with --join");
  if (o.match.computer != ComputerStrength::Normal) throw UsageError("an online fight has no computer: no --computer");
}

}  // namespace

// Width and height must match one entry together and in that order, so 800x1200 is no game size
// although 1200x800 is. run_online holds a host's offer to the same test before it starts the
// fight.
bool is_game_size(int width, int height) {
  for (const auto& [w, h] : kGameSizes)
    if (w == width && h == height) return true;
  return false;
}

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  bool have_script = false;
  bool hosting_or_joining = false;
  // The seed is a plain number with a default of 1, so the Options alone cannot tell "--seed 1"
  // from no --seed at all.
  bool seed_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word as the value whatever it looks like, and moves i past it so the loop
    // does not read it again as an option. arg refers to the word itself and not to position i, so
    // it still names the option afterwards.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (takes_online_value(arg)) {
      online_option(o, arg, value());
    } else if (arg == "--host" || arg == "--join") {
      // One flag serves both options, so --host with --join is refused just like either of them
      // given twice.
      if (hosting_or_joining) throw UsageError("--host or --join, once");
      hosting_or_joining = true;
      online(o).hosting = arg == "--host";
      const std::string& v = value();
      std::string port = v;
      if (arg == "--join") {
        // The last colon splits address from port, so an address may hold colons itself:
        // "::1:7510" splits at position 3 into "::1" and "7510". An empty port passes here and is
        // refused as a number below.
        const auto colon = v.rfind(':');
        if (colon == std::string::npos || colon == 0)
          throw UsageError("--join takes ADDR:PORT, not '" + quoted_for_terminal(v) + "'");
        online(o).address = v.substr(0, colon);
        port = v.substr(colon + 1);
      }
      // Port 0 lets the system choose a free port for a host (it says which).
      online(o).port = ranged(port, arg + "'s port", arg == "--host" ? 0 : 1, 65535);
    } else if (arg == "--seed") {
      seed_given = true;
      o.seed = setup_word([&] { return replay::seed_named(value()); });
    } else if (arg == "--size") {
      o.size = setup_word([&] { return replay::size_named(value()); });
    } else if (arg == "--fight") {
      o.fight = setup_word([&] { return replay::pairing_named(value()); });
    } else if (arg == "--second") {
      o.second = true;
    } else if (arg == "--training") {
      o.training = true;
    } else if (arg == "--rounds") {
      o.match.rounds = setup_word([&] { return replay::rounds_word(value()); });
    } else if (arg == "--clock") {
      o.match.clock_seconds = setup_word([&] { return replay::clock_word(value()); });
    } else if (arg == "--computer") {
      o.match.computer = setup_word([&] { return replay::computer_word(value()); });
    } else if (arg == "--trace") {
      o.trace_file = value();
    } else if (arg == "--audio") {
      o.audio_file = value();
    } else if (arg == "--volume") {
      o.volumes = volumes(value());
    } else if (arg == "--shot") {
      const std::string& v = value();
      // The first colon ends the tick, so the file name may contain more: "40:a:b.png" is tick 40
      // and file "a:b.png".
      const auto colon = v.find(':');
      if (colon == std::string::npos || colon + 1 == v.size())
        throw UsageError("--shot takes TICK:FILE.png, not '" + quoted_for_terminal(v) + "'");
      const long tick = number<long>(v.substr(0, colon), "--shot's tick");
      // run_online compares this with its zero-based tick plus one, so 1 is the first tick played.
      if (tick < 1) throw UsageError("--shot's tick counts from 1");
      o.shots.push_back({tick, v.substr(colon + 1)});
    } else if (arg == "--settings") {
      o.settings_file = value();
    } else if (arg == "--keep-settings") {
      o.keep_settings = true;
    } else if (arg == "--synctest") {
      o.synctest = number<int>(value(), "--synctest");
      if (o.synctest < 1 || o.synctest > kMaxSynctest)
        throw UsageError("--synctest takes 1 to " + std::to_string(kMaxSynctest) + " ticks");
    } else if (arg == "--replay") {
      o.replay = value();
    } else if (arg == "--record") {
      o.record = value();
    } else if (arg == "--replays") {
      o.replays = value();
    } else if (arg == "--frame-data") {
      o.frame_data = true;
    } else if (arg == "--markdown") {
      o.markdown = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      throw UsageError("unknown option '" + quoted_for_terminal(arg) + "'");
    } else {
      // The script's default is "-", so a flag has to remember whether one was named; a plain "-"
      // also counts as naming it.
      if (have_script) throw UsageError("only one script, not '" + quoted_for_terminal(arg) + "' as well");
      o.script = arg;
      have_script = true;
    }
  }
  if (o.markdown && !o.frame_data) throw UsageError("--markdown goes with --frame-data");
  // Counting the words refuses every companion at once: "--frame-data --seed 5" has three words
  // where one is allowed.
  if (o.frame_data && args.size() != (o.markdown ? 2U : 1U))
    throw UsageError("--frame-data takes nothing else but --markdown");
  check_online(o, hosting_or_joining, seed_given);
  if (!o.replay.empty() && have_script) throw UsageError("a replay or a script, not both");
  if (o.keep_settings && o.settings_file.empty()) throw UsageError("--keep-settings needs --settings FILE");
  if (!o.replay.empty() && (o.size || o.fight || o.second || o.match != MatchOptions{}))
    throw UsageError(
        "a replay sets the game up itself: no --size, --fight, --second, --rounds, --clock or --computer with "
        "--replay");
  if (!o.replay.empty() && o.training)
    throw UsageError("a replay sets the game up itself: no --training with --replay");
  if (o.frame_data && o.training) throw UsageError("--frame-data takes nothing else but --markdown");
  return o;
}

// The values are passed by position, so their order has to follow ReplaySetup's.
replay::ReplaySetup setup_of(const Options& options) {
  return {options.seed, options.size, options.fight, options.second, options.match, options.training};
}

}  // namespace brakmor::sim
