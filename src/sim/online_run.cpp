#include "sim/online_run.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <thread>

#include "common/output.h"
#include "common/seat_keys.h"
#include "common/terminal_text.h"
#include "igra/game.h"
#include "igra/game_start.h"
#include "install_layout.h"
#include "online/online_match.h"
#include "online_game/game_link.h"
#include "platform/offscreen_frontend.h"
#include "replay/replay_file.h"
#include "sim/trace.h"
#include "sound/offline_mix.h"
#include "sound/wav_io.h"

namespace brakmor::sim {

namespace {

using namespace brakmor::online;

// A decided fight plays on this long (a second at the normal pace) so the knockout is seen to its end.
constexpr std::uint32_t kTicksAfterDecision = 20;
// Once this side is done, how long it waits for the other to say it is done too.
constexpr std::int64_t kFarewellMs = 3000;

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The script as this player's fight keys, tick by tick; everything else in it stays on this machine.
std::vector<FightInput> own_keys(const std::vector<Directive>& script) {
  std::vector<FightInput> keys;
  ScriptCarry carry;
  for (const Directive& d : script)
    for (long nth = 0; nth < d.count; ++nth) keys.push_back(seat_input(input_for(d, nth, carry), 0));
  return keys;
}

MatchSettings match_settings(const Options& options) {
  const OnlineOptions& net = *options.online;
  MatchSettings m;
  m.hosting = net.hosting;
  m.address = net.address;
  m.port = static_cast<std::uint16_t>(net.port);
  m.version = net.as_version.empty() ? kVersion : net.as_version;
  m.link = {net.net_delay, net.net_jitter, net.net_loss, net.net_dup};
  m.link_seed = net.net_seed;
  m.tick_ms = net.tick_ms;
  const auto size = options.size.value_or(std::pair{1200, 800});
  const auto kinds = options.fight.value_or(std::pair{kRosterRak, kRosterGlaid});
  m.offer.seed = options.seed;
  m.offer.width = static_cast<std::uint16_t>(size.first);
  m.offer.height = static_cast<std::uint16_t>(size.second);
  m.offer.kinds = {static_cast<std::uint8_t>(kinds.first), static_cast<std::uint8_t>(kinds.second)};
  m.offer.input_delay = static_cast<std::uint8_t>(net.input_delay);
  m.offer.rounds = static_cast<std::uint8_t>(options.match.rounds);
  m.offer.clock_seconds = static_cast<std::uint8_t>(options.match.clock_seconds);
  return m;
}

// The fight both machines agreed on, as the runner's own options (for the replay's header).
replay::ReplaySetup agreed_setup(const Welcome& agreement) {
  replay::ReplaySetup setup;
  setup.seed = agreement.seed;
  setup.size = std::pair{int(agreement.width), int(agreement.height)};
  setup.fight = std::pair{int(agreement.kinds[0]), int(agreement.kinds[1])};
  setup.second = true;
  setup.match = {agreement.rounds, agreement.clock_seconds, ComputerStrength::Normal};
  return setup;
}

// One online fight's game and what it writes.
struct OnlineFight {
  OnlineFight(const Galleries& galleries, const DataRoot& data, const Options& options, const Welcome& agreement,
              std::ostream& out, std::ofstream& trace)
      : random(agreement.seed),
        game(galleries, {frontend, random, quiet, data.sprites()}),
        recorder(agreed_setup(agreement)),
        link(game, hooks(options, out, trace)) {
    frontend.set_caption_and_icon("Brakmor", game.pictures().icon);
    game.set_window_size(agreement.width, agreement.height);
    game.set_opponent(Opponent::SecondPlayer);
    // The hint over the fight's start names this player's own keys, whichever side it is on.
    game.play_online(options.online->hosting ? kHostSide : kGuestSide);
    game.choose_fighters(agreement.kinds[0], agreement.kinds[1]);
    game.set_match_options({agreement.rounds, agreement.clock_seconds, ComputerStrength::Normal});
    game.start_fight();
    if (!options.audio_file.empty()) mix.emplace(data.in("sounds"));
  }

  // An online trace line also says how this side's link stood: the round trip measured when the fight
  // began, the input delay this side's keys take, and the ticks it has re-run so far. The note is one JSON
  // object; these go in as its last member.
  std::string with_net(const std::string& note) const {
    if (!match || !match->session() || note.empty() || note.back() != '}') return note;
    const nlohmann::ordered_json net = {{"rtt_ms", match->fight_round_trip_ms()},
                                        {"delay", match->session()->input_delay()},
                                        {"rerun_ticks", match->session()->reruns()}};
    return note.substr(0, note.size() - 1) + ",\"net\":" + net.dump() + "}";
  }

  GameLink::Hooks hooks(const Options& options, std::ostream& out, std::ofstream& trace) {
    GameLink::Hooks h;
    h.show = [this](const TickInputs& seats) { game.tick(seats); };
    h.shown = [this, &options](std::uint32_t tick) {
      if (mix) {
        const GameState& state = game.state();
        // This player's volumes act on what this side hears only: the shared rules keep the standard ones.
        mix->add_tick(state.sound_cues.started, state.sound_cues.music, options.volumes.value_or(state.audio));
      }
      for (const Shot& shot : options.shots)
        if (shot.tick == long(tick) + 1) save_png(frontend.target(), shot.file);
    };
    if (trace.is_open())
      h.note = [this](std::uint32_t tick, const std::vector<std::string>& lines) {
        return trace_tick(long(tick) + 1, game, lines).dump();
      };
    h.confirmed = [this, &out, &trace](std::uint32_t tick, const TickRecord& record) {
      if (ended) return;  // a decided fight's last tick is behind: later ticks are the other side's wait
      StreamOutput stdout_lines(out);
      for (const std::string& line : record.lines) stdout_lines.line(line);
      if (trace.is_open()) trace << with_net(record.note) << '\n';
      recorder.add(record.input);
      if (record.decided && !decided_at) decided_at = tick;
      if (decided_at && tick >= *decided_at + kTicksAfterDecision) ended = true;
      confirmed = tick + 1;
    };
    return h;
  }

  OffscreenFrontend frontend;
  SeededRandom random;
  // The rules' lines while a tick runs are dropped here; the tick's record keeps them until it is confirmed.
  DiscardedOutput quiet;
  Game game;
  replay::ReplayRecorder recorder;
  std::optional<OfflineMix> mix;
  std::optional<std::uint32_t> decided_at;
  std::uint32_t confirmed = 0;         // ticks written
  bool ended = false;                  // the decided fight's last tick is written
  const OnlineMatch* match = nullptr;  // the session the fight runs in, once it began
  GameLink link;
};

int fail(std::ostream& err, const std::string& why) {
  err << "brakmor-sim: " << why << '\n';
  return kNetworkFailed;
}

}  // namespace

int run_online(const Options& options, const std::vector<Directive>& script, std::ostream& out, std::ostream& err) {
  std::ofstream trace;
  if (!open_trace(options.trace_file, trace, err)) return 2;
  const std::vector<FightInput> keys = own_keys(script);
  try {
    const GameStart start(kRunnerToData);
    const DataRoot& data = start.data;
    const Galleries galleries = start.load_pictures();
    // After the pictures and before the match: the match's session holds on to the fight's game.
    std::optional<OnlineFight> fight;
    const auto keep_what_was_written = [&]() -> bool {
      if (!fight) return true;
      if (fight->mix) write_wav(options.audio_file, fight->mix->frames());
      if (options.record.empty() || fight->recorder.write(options.record)) return true;
      err << "brakmor-sim: cannot write the replay to " << quoted_file_name(options.record) << '\n';
      return false;
    };
    std::optional<OnlineMatch> match;
    try {
      match.emplace(match_settings(options), now_ms());
    } catch (const TransportError& e) {
      return fail(err, e.what());
    }
    if (options.online->hosting) out << "brakmor-sim: hosting on port " << match->port() << std::endl;

    bool script_over = false;
    std::optional<std::int64_t> done_at;  // this side wrote its last tick and asked the other to finish
    while (true) {
      const std::int64_t now = now_ms();
      const bool playing = fight && !fight->ended && !script_over;
      match->update(
          now, [&](std::uint32_t tick) { return tick < keys.size() ? keys[tick] : FightInput{0}; }, playing);
      if (match->state() == OnlineMatch::State::Ready && !fight) {
        const Welcome& offer = match->agreement();
        // The decoder took any size a window could have; the fight is only played at the game's own.
        if (!is_game_size(offer.width, offer.height)) {
          match->leave();
          return fail(err, "the host offered a fight at " + std::to_string(offer.width) + "x" +
                               std::to_string(offer.height) + ", a size this game does not play");
        }
        fight.emplace(galleries, data, options, match->agreement(), out, trace);
        match->begin(fight->link, now);
        fight->match = &*match;
      } else if (match->state() == OnlineMatch::State::Ready || match->state() == OnlineMatch::State::Ended) {
        break;  // both are done (they agreed on what would be the next fight), or the session ended
      }
      if (fight && !done_at && (fight->ended || script_over)) {
        done_at = now;
        match->ask_rematch(now);  // "I hold all your inputs and wrote my last tick"
      }
      // This player's script is over and every tick it played is written, yet the fight goes on: this
      // player leaves.
      if (fight && !fight->ended && !script_over && fight->confirmed >= keys.size() + kMaxInputDelay + 1)
        script_over = true;
      if (done_at && now - *done_at > kFarewellMs) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const bool written = keep_what_was_written();
    const auto& end = match->end();
    const bool finished = fight && fight->ended;
    if (end && !(finished && end->reason == MatchEnd::Reason::PeerLeft)) {
      match->drain(300);
      return fail(err, end->message);
    }
    match->leave();
    match->drain(200);
    if (!finished && !script_over) return fail(err, "the other player did not finish the fight");
    return written ? 0 : 2;
  } catch (const SoundFileError& e) {
    err << "brakmor-sim: " << e.what() << '\n';
    return 1;
  } catch (const PictureError& e) {
    err << "brakmor-sim: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    err << "brakmor-sim: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace brakmor::sim
