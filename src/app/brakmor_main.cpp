// The game in its window.
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "common/output.h"
#include "common/random.h"
#include "common/terminal_text.h"
#include "fighter_drawing/gallery.h"
#include "igra/command_line.h"
#include "igra/game.h"
#include "igra/game_start.h"
#include "install_layout.h"
#include "online_game/online_from_menu.h"
#include "online_game/online_play.h"
#include "online_game/online_replay.h"
#include "platform/data_dirs.h"
#include "platform/error_box.h"
#include "platform/picture.h"
#include "platform/picture_memory.h"
#include "platform/window_frontend.h"
#include "replay/kept_replays.h"
#include "replay/one_replay.h"
#include "replay/replay_file.h"
#include "replay/replay_folder.h"
#include "replay/replay_playback.h"
#include "replay/session_recorder.h"
#include "replay/start_from.h"
#include "settings/kept_audio.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "sound/mixer_player.h"

namespace {

constexpr int kCannotRecord = 2;
// The title of the box that tells a player why the game stopped.
constexpr const char* kStoppedTitle = "Brakmor stopped";

// Whether the replay asked for can be written where it is to go, tried before the game starts and
// without leaving a file behind.
bool writable(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::exists(file, error))
    return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), W_OK) == 0;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace brakmor;
  GameOptions options;
  try {
    options = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const GameUsageError& e) {
    std::cerr << "brakmor: " << e.what() << '\n' << kGameUsage << '\n';
    return 2;
  }
  switch (options.command) {
    case GameCommand::Help:
      std::cout << game_help();
      return 0;
    case GameCommand::Version:
      std::cout << "brakmor " << kVersion << '\n';
      return 0;
    case GameCommand::Play:
    case GameCommand::Host:
    case GameCommand::Join:
      break;
  }
  const bool playing_online = options.command == GameCommand::Host || options.command == GameCommand::Join;
  // A replay that cannot be watched, or a place a recording cannot go, stops us before a window opens.
  std::optional<replay::Replay> watched;
  if (!options.replay.empty()) {
    try {
      watched = replay::read_replay(options.replay);
      replay::check_playable_in_window(*watched, options.replay);
    } catch (const replay::ReplayError& e) {
      std::cerr << e.what() << '\n';
      return 2;
    }
  }
  if (!options.record.empty() && !writable(options.record)) {
    std::cerr << "brakmor: cannot write the replay to " << quoted_file_name(options.record) << '\n';
    return kCannotRecord;
  }
  prepare_heap_for_pictures();
  std::optional<replay::SessionRecorder> session;
  // The session is written when the game ends, however it ends once its loop has started.
  const auto save = [&]() {
    return !session || replay::save_session(*session, options.record, replay::standard_replays_folder(),
                                            std::time(nullptr), std::cerr);
  };
  try {
    const GameStart start(kGameToData);
    const DataRoot& data = start.data;
    // What is wrong in the settings file is said on standard error, one line each, and never stops the game.
    SettingsStore settings(standard_settings_path(), std::cerr);
    // Every fighter picture is loaded before anything else, so a bad file stops us before a window opens.
    const Galleries galleries = start.load_pictures();
    // Watching a replay changes nothing the player keeps: its fullscreen switches and volumes are its own.
    std::function<void(bool)> keep_fullscreen;
    if (!watched)
      keep_fullscreen = [&](bool fullscreen) { settings.change([&](Settings& s) { s.fullscreen = fullscreen; }); };
    WindowFrontend window(settings.settings().keys, settings.settings().fullscreen, keep_fullscreen);
    // The session's seed is known, so that its replay deals the computer the same dice.
    const unsigned seed = watched ? watched->setup.seed : std::random_device{}();
    SeededRandom random(seed);
    StreamOutput stdout_lines(std::cout);
    // Online, a fight's lines are written as its ticks are confirmed; offline they pass straight through.
    online::HeldOutput output(stdout_lines);
    // No device or no sound files: one line on standard error, and the game plays on in silence.
    MixerPlayer mixer(data.in("sounds"), std::cerr);
    // M and the pause menu's volumes are kept in the settings file, as the fullscreen switch is.
    KeptAudio kept_sound(mixer, settings);
    // The Replays screen lists the kept replays; a replay asked for on the command line is watched alone,
    // its lines written as the game would write them.
    DiscardedOutput watched_lines;
    std::optional<replay::OneReplay> one;
    if (watched) one.emplace(*watched, options.replay, galleries, data.sprites(), output);
    replay::ReplayFolder kept_replays(replay::standard_replays_folder(), galleries, data.sprites(), watched_lines);
    ReplayShelf& shelf = one ? static_cast<ReplayShelf&>(*one) : kept_replays;
    SoundPlayer& sound = watched ? static_cast<SoundPlayer&>(mixer) : kept_sound;
    Game game(galleries, {window, random, output, data.sprites(), sound, shelf});
    game.set_audio(settings.settings().audio);  // the volumes and mute the player kept
    game.set_key_bindings(settings.settings().keys);
    // Keys bound on the settings' Controls page are kept as the volumes are; a watched replay keeps none.
    if (!watched)
      game.keep_key_bindings([&](const KeyBindings& keys) { settings.change([&](Settings& s) { s.keys = keys; }); });
    // The rounds, clock and computer last chosen, each over-ruled for this run by the command line's.
    MatchOptions match = settings.settings().match;
    if (options.rounds) match.rounds = *options.rounds;
    if (options.clock_seconds) match.clock_seconds = *options.clock_seconds;
    if (options.computer) match.computer = *options.computer;
    if (watched) {
      if (watched->setup.size) game.set_window_size(watched->setup.size->first, watched->setup.size->second);
      game.watch_alone(options.replay);
      game.run();
      return 0;
    }
    // Online, the host's options rule both machines' matches.
    game.set_match_options(match);
    // What every online session shares, started from the command line or from the Online screen.
    online::OnlinePlaySetup shared;
    shared.seed = seed;
    shared.version = kVersion;
    shared.output = &output;
    shared.router.ask = options.ask_router;
    shared.router.upnp_description_url = options.router_url;
    shared.input_delay = options.input_delay.value_or(settings.settings().input_delay);
    // Every online fight is kept as a replay; a folder that cannot be written is said, once a fight.
    shared.fight_over = [](const online::PlayedFight& fight) {
      if (const auto why = online::keep_online_replay(fight))
        std::cerr << "brakmor: the fight's replay is not kept: " << *why << '\n';
    };
    online::OnlineFromMenuSetup from_menu;
    from_menu.session = shared;
    from_menu.port = settings.settings().online_port;
    from_menu.recent = settings.settings().recent_addresses;
    from_menu.keep_recent = [&](const std::vector<std::string>& recent) {
      settings.change([&](Settings& s) { s.recent_addresses = recent; });
    };
    if (playing_online) {
      game.services().frontend.set_caption_and_icon("Brakmor", game.pictures().icon);
      std::optional<online::OnlinePlay> play;
      try {
        online::OnlinePlaySetup setup = shared;
        setup.hosting = options.command == GameCommand::Host;
        setup.address = options.online;
        play.emplace(game, setup, online::clock_ms());
      } catch (const online::TransportError& e) {
        std::cerr << "brakmor: " << e.what() << '\n';
        return 3;
      }
      if (play->run() == online::OnlinePlay::Outcome::Closed) return 0;
      // Hosting is over: the router's forwarding is taken back before the game goes on offline.
      play.reset();
      // After an online session the game carries on offline; that part is not kept as a replay, since
      // no header can give the state the session left.
      online::OnlineFromMenu(game, from_menu).run();
      return 0;
    }
    // --training starts in training: on its selection, or in its fight of the pairing given.
    if (options.training) {
      if (options.training_fight) {
        game.choose_fighters(options.training_fight->first, options.training_fight->second);
        game.start_training();
      } else {
        game.open_training();
      }
    }
    session.emplace(replay::ReplaySetup{seed, std::pair{game.state().width, game.state().height},
                                        options.training_fight, false, match, options.training});
    // What the player picks on the selection is kept for the next start.
    MatchOptions kept_match = match;
    game.services().frontend.set_caption_and_icon("Brakmor", game.pictures().icon);
    // The Online screen's sessions run in this loop too; the recording stops where that screen opens.
    online::OnlineFromMenu(game, from_menu).run([&] {
      session->after_tick(game.state());
      if (const MatchOptions& now = game.state().match.options; now != kept_match) {
        kept_match = now;
        settings.change([&](Settings& s) { s.match = now; });
      }
      return true;
    });
  } catch (const PictureError& e) {
    std::cerr << "brakmor: " << e.what() << '\n';
    save();
    // A player who started us from the desktop never sees standard error.
    show_error_box(kStoppedTitle, e.what());
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "brakmor: " << e.what() << '\n';
    save();
    return 1;
  }
  return save() ? 0 : kCannotRecord;
}
