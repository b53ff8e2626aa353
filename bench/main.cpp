// brakmor-bench: the game's fight tick, start-up and memory, each beside a bare baseline measured in
// the same run. Run from the build folder (it reads sprites/ and starts ./brakmor-sim):
//   brakmor-bench [--quick] [RUNNER]
// --quick runs every measurement once, in seconds, for the suite: its figures mean nothing.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_run.h"
#include "common/tick.h"
#include "decode_bench.h"
#include "effort.h"
#include "game_files.h"
#include "held_pixels.h"
#include "igra/game.h"
#include "online_bench.h"
#include "platform/offscreen_frontend.h"
#include "platform/sdl_session.h"
#include "report.h"
#include "rewind_bench.h"
#include "rollback_bench.h"
#include "scaled_frame.h"
#include "sound/mixer_player.h"
#include "sound/offline_mix.h"
#include "sound_bench.h"
#include "startup_phases.h"
#include "stats.h"
#include "tick_bench.h"

namespace {

using namespace brakmor;
using namespace brakmor::bench;

// The loop over delays includes this value, so 0 to 3 gives four online measurements.
constexpr int kMaxInputDelayMeasured = 3;
constexpr double kMiB = 1024.0 * 1024.0;

class DiscardOutput final : public Output {
 public:
  void line(const std::string&) override {}
};

// A script file for the runner that disappears with this object.
class ScriptFile {
 public:
  // The process id in the name keeps two benches running at the same time from overwriting each
  // other's scripts.
  ScriptFile(const std::string& name, const std::string& text)
      : path_(std::filesystem::temp_directory_path() /
              ("brakmor-bench-" + std::to_string(getpid()) + "-" + name + ".txt")) {
    // The temporary stream is closed at the end of this statement, so the text is fully written
    // before a child opens the file.
    std::ofstream(path_) << text;
  }
  ~ScriptFile() { std::filesystem::remove(path_); }
  // A copy would share the path, and whichever object died first would remove the file under the
  // other.
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

std::string fixed(double v, int digits = 1) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

void check_exit(const ChildRun& run, const std::string& what) {
  if (run.status != 0) throw std::runtime_error(what + " exited with status " + std::to_string(run.status));
}

// A measurement that came out as nothing, or as no number at all, is broken, whatever the effort.
void check_measured(const Figure& f) {
  // The finiteness tests are needed beside the comparisons: NaN <= 0 is false, so a NaN would
  // otherwise pass as a valid figure.
  if (!std::isfinite(f.value) || !std::isfinite(f.baseline) || f.value <= 0 || f.baseline <= 0)
    throw std::runtime_error(f.name + " measured nothing: " + format(f));
}

constexpr const char* kUsage = "usage: brakmor-bench [--quick] [RUNNER]";

}  // namespace

// Parses the options, then takes all measurements in one fixed order, collecting figures and
// details, and prints only at the end. Returns 0 on success or after the help text, 1 when a
// measurement throws and 2 for bad arguments.
int main(int argc, char** argv) {
  std::string sim = "./brakmor-sim";
  bool quick = false;
  bool runner_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      quick = true;
    } else if (arg == "-h" || arg == "--help") {
      std::cout << kUsage << '\n';
      return 0;
    } else if (arg.empty() || arg[0] == '-' || runner_given) {
      // An empty argument counts as an unknown option, and it is tested first so that arg[0] is
      // read only when there is a character. What remains is a second runner name.
      const bool option = arg.empty() || arg[0] == '-';
      std::cerr << "brakmor-bench: " << (option ? "unknown option" : "more than one runner given") << '\n'
                << kUsage << '\n';
      return 2;
    } else {
      sim = arg;
      runner_given = true;
    }
  }
  const Effort& effort = quick ? kQuickEffort : kFullEffort;
  // A quick run's figures come from too few samples to hold against a target.
  const auto verdict = [quick](bool met) -> std::string {
    if (quick) return "not judged";
    return met ? "met" : "MISSED";
  };
  const std::string sprites = "sprites";
  std::vector<std::string> details;
  try {
    // Declared first in the block, so it is destroyed last, after the galleries, the frontend and
    // the game below.
    SdlSession sdl;
    const std::vector<GameFile> files = startup_files(sprites);

    // Start-up pieces first, while fontconfig is still cold in this process.
    const StartupPhases phases = measure_startup_phases(files, effort.phase_runs);
    const DecodeTime decode = bare_decode(files, effort.startup_runs);
    const double bare_decode_ms = decode.wall_ms;

    const ScriptFile one_tick("menu", "1\n");
    std::vector<double> startup_samples, startup_cpu_samples;
    long menu_peak_kib = 0;
    for (int r = 0; r < effort.startup_runs; ++r) {
      // The script doubles as the child's standard input, which run_child needs as a file it can
      // open.
      const ChildRun run = run_child(sim, {one_tick.path()}, one_tick.path());
      check_exit(run, sim);
      startup_samples.push_back(run.wall_ms);
      startup_cpu_samples.push_back(run.cpu_ms);
      // Overwritten on each run, so the last run's peak is what gets reported, not a median like
      // the times.
      menu_peak_kib = run.peak_rss_kib;
    }
    const double startup_ms = median(startup_samples);

    // The leading numbers add up to 60 + 3 * 240 = 780 ticks. The peak memory detail below repeats
    // that sum by hand, so change both together.
    const ScriptFile fight_script(
        "fight", "60 F T X Left Up K\n240 H T X Left Up K\n240 F T X Right Up K\n240 H T X Left Up K\n");
    std::vector<double> peak_samples;
    for (int r = 0; r < effort.memory_runs; ++r) {
      const ChildRun run =
          run_child(sim, {"--fight", "Rak,Glaid", "--second", fight_script.path()}, fight_script.path());
      check_exit(run, sim);
      // ru_maxrss comes in KiB on Linux; it is turned into bytes here to compare with the held
      // pixel bytes.
      peak_samples.push_back(static_cast<double>(run.peak_rss_kib) * 1024.0);
    }
    const double peak_bytes = median(peak_samples);

    const Galleries galleries = load_galleries(sprites);
    OffscreenFrontend frontend;
    SeededRandom random(1);
    DiscardOutput output;
    // This one game and frontend serve the tick, rollback, rewind, sound, scaled frame and memory
    // measurements in turn, so each begins with whatever state the one before left.
    Game game(galleries, {frontend, random, output, sprites});

    std::vector<Figure> figures;
    const std::pair<int, int> sizes[] = {{800, 700}, {1200, 800}, {1600, 900}};
    for (const auto& [w, h] : sizes) {
      // Both times come from the same size: at 2 ms for the bare frame, the game's tick may take
      // up to 3 ms to meet the 1.5 target.
      const TickResult t = measure_ticks(game, frontend, w, h, effort);
      const std::string size = std::to_string(w) + "x" + std::to_string(h);
      figures.push_back({"tick " + size, t.game_ms, t.bare_ms, "ms"});
      details.push_back("tick " + size + ": " + std::to_string(t.ticks) +
                        " ticks measured (thread CPU time, median of " + std::to_string(effort.rounds) + " rounds), " +
                        std::to_string(t.scrolled_ticks) + " with the arena scrolling, " + std::to_string(t.restarts) +
                        " fights restarted, strikes out on " + std::to_string(t.strikes_one) + " (player one) and " +
                        std::to_string(t.strikes_two) +
                        " (opponent) ticks; target ratio <= 1.5: " + verdict(t.game_ms <= 1.5 * t.bare_ms));
    }
    const RollbackResult rollback = measure_rollback(game, frontend, effort);
    // With the 50 ms tick this is 50000 us, so the 2 % target allows a rollback 1000 us. A
    // rollback of 500 us is shown as 1.000 %.
    const double tick_us = kTickMilliseconds * 1000.0;
    // The baseline here is the length of a tick, a constant, and not something measured beside it.
    figures.push_back({"rollback 8 ticks", rollback.microseconds, tick_us, "us"});
    details.push_back("rollback 8 ticks: snapshot + restore + " + std::to_string(kRollbackTicks) +
                      " fight ticks re-run without drawing + restore, median of " + std::to_string(rollback.rounds) +
                      " (thread CPU time), " + fixed(100.0 * rollback.microseconds / tick_us, 3) +
                      " % of the 50 ms tick; target < 2 %: " + verdict(rollback.microseconds < 0.02 * tick_us));
    const RewindResult rewind = measure_rewind(game, frontend, effort);
    figures.push_back({"rewind 10 s", rewind.rewind_ms, rewind.tick_ms, "ms"});
    details.push_back("rewind 10 s: " + std::to_string(kRewindTicks) +
                      " training ticks' snapshots kept in the ring, then the rules of " + std::to_string(kRewindTicks) +
                      " ticks with the rewind key held (nothing drawn), in all; baseline one training tick "
                      "(rules, drawing, present), median of " +
                      std::to_string(rewind.rounds) + " rounds (thread CPU time): keeping " + fixed(rewind.keep_ms, 2) +
                      " ms, rewinding " + fixed(rewind.rewound_ms, 2) +
                      " ms; target < one tick: " + verdict(rewind.rewind_ms < rewind.tick_ms));
    for (int delay = 0; delay <= kMaxInputDelayMeasured; ++delay) {
      // Each delay gets a fresh pair of games built from the shared galleries, so the game above
      // is not touched.
      const OnlineResult o = measure_online(galleries, delay, effort);
      const std::string name = "online tick, delay " + std::to_string(delay);
      figures.push_back({name, o.online_ms_per_tick, o.offline_ms_per_tick, "ms"});
      details.push_back(name +
                        ": two sides of one fight in this process over a simulated 150 ms (+0..20 ms) link "
                        "with 5 % input loss, " +
                        std::to_string(o.ticks) +
                        " ticks each; baseline the same fight "
                        "played straight (thread CPU time per tick); ticks re-run per second " +
                        fixed(o.reruns_per_second, 1) + ", worst tick " + fixed(o.worst_tick_ms, 2) +
                        " ms (of 50), ticks stalled " + std::to_string(o.stalls));
    }
    // The figure is in seconds, while the verdicts below compare the same values in milliseconds:
    // 500 is the half second. The startup time is wall time from the child runs, and the ratio
    // uses the wall time of the decode.
    figures.push_back({"startup", startup_ms / 1000.0, bare_decode_ms / 1000.0, "s"});
    details.push_back("startup: brakmor-sim, one menu tick, process start to exit, median of " +
                      std::to_string(effort.startup_runs) + "; baseline IMG_Load of the " +
                      std::to_string(files.size()) + " files read before the first frame; in CPU time " +
                      fixed(median(startup_cpu_samples)) + " ms (child, user + system) against " +
                      fixed(decode.cpu_ms) + " ms (decode); targets < 0.5 s: " + verdict(startup_ms < 500) +
                      ", ratio <= 1.3: " + verdict(startup_ms <= 1.3 * bare_decode_ms));
    details.push_back("startup phases (ms, in-process): decode " + fixed(phases.decode) + ", convert " +
                      fixed(phases.convert) + ", stretch " + fixed(phases.stretch) + " (" +
                      std::to_string(phases.stretched_files) + " files), opacity scan " + fixed(phases.opacity_scan) +
                      ", mirror " + fixed(phases.mirror) + ", font lookup " + fixed(phases.font_lookup) +
                      ", menu texts " + fixed(phases.menu_texts));

    {
      // The sound on SDL's dummy device unless a device is asked for: the bench needs no sound card.
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      // The inner block ends the player and the mix before the video part starts.
      MixerPlayer player("sounds", std::cerr);
      // A player that can't start ends the whole bench with status 1, because there would be no
      // sound figure to print.
      if (!player.start()) throw std::runtime_error("no sound to measure");
      OfflineMix mix("sounds");
      const SoundResult s = measure_sound(game, frontend, player, mix, effort);
      figures.push_back({"tick + sound", s.with_ms, s.without_ms, "ms"});
      details.push_back(
          "tick + sound: the 1200x800 fight tick with its cues played through SDL2_mixer, against the "
          "same tick played to nobody, " +
          std::to_string(s.effects) + " effects started; the mixing itself (on SDL's audio thread in " + "the game) " +
          fixed(s.mix_ms, 3) + " ms per 50 ms tick; target ratio <= 1.1: " + verdict(s.with_ms <= 1.1 * s.without_ms));
    }
    // The fight's picture at 1200 x 800 on a display of another size, as the window shows it. The bench
    // has no screen: SDL's software renderer on a window of the dummy driver, the game's way where there
    // is no graphics card.
    game.set_window_size(1200, 800);
    // A new fight and one tick without keys leave a freshly drawn 1200 x 800 picture in the
    // frontend's target, which the scaled frames below take as their source.
    game.start_fight();
    frontend.feed(Input{});
    game.tick();
    // Unlike the audio driver above, this one overwrites any value already set. It has to come
    // before the video subsystem starts, since SDL picks its driver at that moment.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    const std::pair<int, int> displays[] = {{1920, 1080}, {3840, 2160}};
    for (const auto& [w, h] : displays) {
      const ScaledResult s = measure_scaled_frame(*frontend.target(), w, h, effort);
      const std::string size = std::to_string(w) + "x" + std::to_string(h);
      figures.push_back({"scaled frame " + size, s.game_ms, s.bare_ms, "ms"});
      details.push_back("scaled frame " + size + ": the 1200x800 fight picture uploaded, scaled smoothly and " +
                        "presented by the " + s.renderer + " renderer; baseline SDL_SoftStretchLinear of the " +
                        "same picture to the same place, surface to surface (thread CPU time, median of " +
                        std::to_string(effort.scaled_rounds) +
                        " rounds); target ratio <= 1.5: " + verdict(s.game_ms <= 1.5 * s.bare_ms));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    // The fight started for the scaled frames matters here too: held_pixels counts the hit picture
    // only while the game is fighting.
    const HeldPixels held = held_pixels(galleries, game);
    // Both sides are bytes divided down to MiB. With 100 MiB of held pixels, the runner's peak may
    // reach 125 MiB to meet the 1.25 target.
    figures.push_back({"peak memory", peak_bytes / kMiB, static_cast<double>(held.total()) / kMiB, "MiB"});
    details.push_back("peak memory: VmHWM of brakmor-sim over a " + std::to_string(60 + 3 * 240) +
                      "-tick fight, median of " + std::to_string(effort.memory_runs) +
                      "; target ratio <= 1.25: " + verdict(peak_bytes <= 1.25 * static_cast<double>(held.total())));
    details.push_back("held pixels (MiB): galleries " + fixed(static_cast<double>(held.galleries) / kMiB) +
                      ", backgrounds " + fixed(static_cast<double>(held.backgrounds) / kMiB) + ", interface " +
                      fixed(static_cast<double>(held.interface) / kMiB, 2) + "; one-tick menu run peaks at " +
                      fixed(static_cast<double>(menu_peak_kib) / 1024.0) + " MiB");

    // All figures are checked before any is printed, so a broken measurement leaves only the error
    // message and no partial table.
    for (const Figure& f : figures) check_measured(f);
    if (quick) std::cout << detail("quick run: every measurement once; the figures mean nothing") << '\n';
    for (const Figure& f : figures) std::cout << format(f) << '\n';
    for (const std::string& d : details) std::cout << detail(d) << '\n';
  } catch (const std::exception& e) {
    // Whatever a measurement throws ends here; the objects of the block, script files included,
    // are already destroyed by then.
    std::cerr << "brakmor-bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
