#include "sim/runner.h"

#include <fstream>
#include <optional>
#include <ostream>

#include "igra/game.h"
#include "igra/sync_test.h"
#include "platform/offscreen_frontend.h"
#include "platform/sdl_session.h"
#include "sim/replay.h"
#include "sim/trace.h"

namespace brakmor::sim {

namespace {

constexpr int kSynctestFailed = 4;

// Writes the game's lines to standard output as the game would, and keeps this tick's for the trace.
class TickOutput final : public Output {
 public:
  explicit TickOutput(std::ostream& out) : stream_(out) {}
  void line(const std::string& text) override {
    stream_.line(text);
    lines.push_back(text);
  }
  std::vector<std::string> lines;

 private:
  StreamOutput stream_;
};

void set_up(Game& game, const Options& options) {
  if (options.size) game.set_window_size(options.size->first, options.size->second);
  if (options.second) game.set_opponent(Opponent::SecondPlayer);
  if (options.fight) {
    game.choose_fighters(options.fight->first, options.fight->second);
    game.start_fight();
  }
}

}  // namespace

int run(const Options& options, const std::vector<Directive>& script, std::ostream& out, std::ostream& err) {
  std::ofstream trace;
  if (!options.trace_file.empty()) {
    trace.open(options.trace_file);
    if (!trace) {
      err << "brakmor-sim: cannot write the trace to " << options.trace_file << '\n';
      return 2;
    }
  }
  try {
    SdlSession sdl;
    const Galleries galleries = load_galleries("sprites");
    OffscreenFrontend frontend;
    SeededRandom random(options.seed);
    TickOutput output(out);
    Game game(galleries, {frontend, random, output});
    frontend.set_caption_and_icon("Brakmor", game.pictures().icon);
    set_up(game, options);
    std::optional<ReplayRecorder> recorder;
    if (!options.record.empty()) recorder.emplace(options);
    std::optional<SyncTest> sync;
    if (options.synctest > 0) sync.emplace(game, options.synctest);

    long tick = 0;
    int pointer_x = 0, pointer_y = 0;
    for (const Directive& d : script) {
      for (long nth = 0; nth < d.count && game.state().running; ++nth) {
        frontend.feed(input_for(d, nth, pointer_x, pointer_y));
        output.lines.clear();
        game.tick();
        ++tick;
        if (recorder) recorder->add(game.state().input);
        if (sync) {
          if (const auto mismatch = sync->after_tick()) {
            err << "brakmor-sim: " << describe(*mismatch, options.synctest) << '\n';
            return kSynctestFailed;
          }
        }
        if (trace.is_open()) trace << trace_tick(tick, game, output.lines).dump() << '\n';
        for (const Shot& shot : options.shots)
          if (shot.tick == tick) save_png(frontend.target(), shot.file);
      }
    }
    if (recorder && !recorder->write(options.record)) {
      err << "brakmor-sim: cannot write the replay to " << options.record << '\n';
      return 2;
    }
    // A picture asked for and never taken is worth a word: the run ended before that tick.
    for (const Shot& shot : options.shots)
      if (shot.tick > tick)
        err << "brakmor-sim: no shot " << shot.file << ": the run ended after tick " << tick << '\n';
  } catch (const PictureError& e) {
    err << "brakmor-sim: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    err << "brakmor-sim: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace brakmor::sim
