#include "sim/options.h"

#include <charconv>

#include "replay/replay_setup.h"

namespace brakmor::sim {

namespace {

template <typename Number>
Number number(const std::string& text, const std::string& what) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw UsageError(what + " must be a whole number, not '" + text + "'");
  return value;
}

// The set-up's words are the replay's: one reading of them for both.
template <typename Read>
auto setup_word(Read read) {
  try {
    return read();
  } catch (const replay::SetupError& e) {
    throw UsageError(e.what());
  }
}

// MASTER,MUSIC,EFFECTS, each a whole percentage.
AudioSettings volumes(const std::string& text) {
  AudioSettings s;
  int* parts[] = {&s.master, &s.music, &s.effects};
  std::size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = i < 2 ? text.find(',', from) : text.size();
    if (comma == std::string::npos) throw UsageError("--volume takes MASTER,MUSIC,EFFECTS, not '" + text + "'");
    *parts[i] = number<int>(text.substr(from, comma - from), "--volume");
    if (*parts[i] < 0 || *parts[i] > 100) throw UsageError("--volume takes percentages from 0 to 100");
    from = comma + 1;
  }
  return s;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
  Options o;
  bool have_script = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--seed") {
      o.seed = setup_word([&] { return replay::seed_named(value()); });
    } else if (arg == "--size") {
      o.size = setup_word([&] { return replay::size_named(value()); });
    } else if (arg == "--fight") {
      o.fight = setup_word([&] { return replay::pairing_named(value()); });
    } else if (arg == "--second") {
      o.second = true;
    } else if (arg == "--trace") {
      o.trace_file = value();
    } else if (arg == "--audio") {
      o.audio_file = value();
    } else if (arg == "--volume") {
      o.volumes = volumes(value());
    } else if (arg == "--shot") {
      const std::string& v = value();
      const auto colon = v.find(':');
      if (colon == std::string::npos || colon + 1 == v.size())
        throw UsageError("--shot takes TICK:FILE.png, not '" + v + "'");
      const long tick = number<long>(v.substr(0, colon), "--shot's tick");
      if (tick < 1) throw UsageError("--shot's tick counts from 1");
      o.shots.push_back({tick, v.substr(colon + 1)});
    } else if (arg == "--settings") {
      o.settings_file = value();
    } else if (arg == "--synctest") {
      o.synctest = number<int>(value(), "--synctest");
      if (o.synctest < 1 || o.synctest > kMaxSynctest)
        throw UsageError("--synctest takes 1 to " + std::to_string(kMaxSynctest) + " ticks");
    } else if (arg == "--replay") {
      o.replay = value();
    } else if (arg == "--record") {
      o.record = value();
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      throw UsageError("unknown option '" + arg + "'");
    } else {
      if (have_script) throw UsageError("only one script, not '" + arg + "' as well");
      o.script = arg;
      have_script = true;
    }
  }
  if (!o.replay.empty() && have_script) throw UsageError("a replay or a script, not both");
  if (!o.replay.empty() && (o.size || o.fight || o.second))
    throw UsageError("a replay sets the game up itself: no --size, --fight or --second with --replay");
  return o;
}

replay::ReplaySetup setup_of(const Options& options) {
  return {options.seed, options.size, options.fight, options.second};
}

}  // namespace brakmor::sim
