#include "sim/runner.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "common/terminal_text.h"
#include "igra/game.h"
#include "igra/game_start.h"
#include "igra/sync_test.h"
#include "install_layout.h"
#include "platform/offscreen_frontend.h"
#include "replay/keyboard_taps.h"
#include "replay/replay_file.h"
#include "replay/replay_folder.h"
#include "replay/start_from.h"
#include "settings/kept_audio.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "sim/trace.h"
#include "sim/virtual_pads.h"
#include "sound/offline_mix.h"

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
  // The volumes come first: a fight started directly begins with them.
  if (options.volumes) game.set_audio(*options.volumes);
  replay::start_from(game, setup_of(options));
}

// The keyboard keys each directive holds by name, looked up once; nullopt (with the reason on `err`) when
// a name is no key.
std::optional<std::vector<std::vector<SDL_Scancode>>> keyboard_keys_of(const std::vector<Directive>& script,
                                                                       std::ostream& err) {
  std::vector<std::vector<SDL_Scancode>> all;
  for (const Directive& d : script) {
    std::vector<SDL_Scancode>& held = all.emplace_back();
    for (const auto* names : {&d.keyboard_keys, &d.tapped_keyboard_keys}) {
      for (const std::string& name : *names) {
        const auto scancode = scancode_named(name);
        if (!scancode) {
          err << "script:" << d.line << ": unknown key '" << quoted_for_terminal(name) << "'\n";
          return std::nullopt;
        }
        if (names == &d.keyboard_keys) held.push_back(*scancode);
      }
    }
  }
  return all;
}

}  // namespace

int run(const Options& options, const std::vector<Directive>& script, std::ostream& out, std::ostream& err) {
  std::ofstream trace;
  if (!open_trace(options.trace_file, trace, err)) return 2;
  // Tried at once, so a folder that cannot take the audio stops the run before it starts.
  if (!options.audio_file.empty() && !std::ofstream(options.audio_file)) {
    err << "brakmor-sim: cannot write the audio to " << quoted_file_name(options.audio_file) << '\n';
    return 2;
  }
  const auto keyboard_keys = keyboard_keys_of(script, err);
  if (!keyboard_keys) return 2;
  // Only a file asked for is read, and only --keep-settings lets the runner write it, as the game does:
  // a run does not depend on who runs it.
  Settings settings;
  std::optional<SettingsStore> kept_settings;
  if (!options.settings_file.empty()) {
    // The game starts quietly without its settings file; a runner told to read one says it is not there.
    std::error_code odd;
    if (!std::filesystem::exists(options.settings_file, odd) && !odd)
      err << quoted_file_name(options.settings_file) << ": no such file; the standard keys are used\n";
    if (options.keep_settings) {
      // Written as the game writes its own, into the file's folder: a bare name lives in the current one.
      kept_settings.emplace(std::filesystem::absolute(options.settings_file), err);
      settings = kept_settings->settings();
    } else {
      settings = read_settings(options.settings_file, err).settings;
    }
  }
  try {
    const GameStart start(kRunnerToData);
    const DataRoot& data = start.data;
    const Galleries galleries = start.load_pictures();
    OffscreenFrontend frontend;
    SeededRandom random(options.seed);
    TickOutput output(out);
    // The replays a watched one writes no lines of its own into this run's output.
    DiscardedOutput watched_lines;
    replay::ReplayFolder replays(options.replays, galleries, data.sprites(), watched_lines);
    Game game(galleries,
              {frontend, random, output, data.sprites(), silence(), options.replays.empty() ? no_replays() : replays});
    game.set_key_bindings(settings.keys);                        // the Controls pages show the keys the file bound
    game.online_screen().set_recent(settings.recent_addresses);  // the Join page offers the file's addresses
    frontend.set_caption_and_icon("Brakmor", game.pictures().icon);
    // Kept settings start the game with the file's volumes and mute and take what the player changes.
    std::optional<KeptAudio> kept_sound;
    if (kept_settings) {
      game.set_audio(kept_settings->settings().audio);
      kept_sound.emplace(silence(), *kept_settings);
      game.keep_key_bindings(
          [&](const KeyBindings& keys) { kept_settings->change([&](Settings& s) { s.keys = keys; }); });
    }
    set_up(game, options);
    std::optional<OfflineMix> mix;
    if (!options.audio_file.empty()) mix.emplace(data.in("sounds"));
    // Only a script with pads starts the pad service, and it takes no pad but the script's own.
    std::unique_ptr<PadSeats> pads;
    std::unique_ptr<VirtualPads> virtual_pads;
    if (uses_pads(script)) {
      pads = std::make_unique<PadSeats>(err, true);
      if (!pads->running()) return 1;
      frontend.attach_pads(*pads);
      virtual_pads = std::make_unique<VirtualPads>();
    }
    std::optional<replay::ReplayRecorder> recorder;
    if (!options.record.empty()) recorder.emplace(setup_of(options));
    std::optional<SyncTest> sync;
    if (options.synctest > 0) sync.emplace(game, options.synctest);

    long tick = 0;
    ScriptCarry carry;
    for (std::size_t line = 0; line < script.size(); ++line) {
      const Directive& d = script[line];
      for (long nth = 0; nth < d.count && game.state().running; ++nth) {
        if (virtual_pads) {
          for (std::size_t n = 0; n < kScriptPads; ++n) {
            if (nth == 0 && d.unplug[n]) virtual_pads->unplug(n);
            if (nth == 0 && d.plug[n]) virtual_pads->plug(n);
          }
          virtual_pads->hold(d);
        }
        Input input = input_for(d, nth, carry);
        // Keyboard keys by name drive the game keys bound to them now: the Controls page may have moved them.
        for (const SDL_Scancode held : (*keyboard_keys)[line]) frontend.bindings().press(held, input.keys);
        replay::press_keyboard_taps(d, nth, frontend.bindings(), input);
        frontend.feed(input);
        output.lines.clear();
        const bool listening_before = game.state().settings_pages && game.state().settings_pages->listening;
        game.tick();
        ++tick;
        if (kept_sound) {
          const GameState& state = game.state();
          kept_sound->after_tick(state.sound_cues.started, state.sound_cues.music, state.audio);
        }
        if (recorder) recorder->add(replay::as_recorded(game.state().input, listening_before));
        if (sync) {
          if (const auto mismatch = sync->after_tick()) {
            err << "brakmor-sim: " << describe(*mismatch, options.synctest) << '\n';
            return kSynctestFailed;
          }
        }
        if (trace.is_open()) trace << trace_tick(tick, game, output.lines).dump() << '\n';
        if (mix) {
          const GameState& state = game.state();
          mix->add_tick(state.sound_cues.started, state.sound_cues.music, state.audio);
        }
        for (const Shot& shot : options.shots)
          if (shot.tick == tick) save_png(frontend.target(), shot.file);
      }
    }
    if (recorder && !recorder->write(options.record)) {
      err << "brakmor-sim: cannot write the replay to " << quoted_file_name(options.record) << '\n';
      return 2;
    }
    // A picture asked for and never taken is worth a word: the run ended before that tick.
    for (const Shot& shot : options.shots)
      if (shot.tick > tick)
        err << "brakmor-sim: no shot " << quoted_file_name(shot.file) << ": the run ended after tick " << tick << '\n';
    if (mix) write_wav(options.audio_file, mix->frames());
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
  return 0;
}

}  // namespace brakmor::sim
