// The game in its window.
#include <iostream>
#include <random>

#include "common/output.h"
#include "common/random.h"
#include "fighter/gallery.h"
#include "igra/command_line.h"
#include "igra/game.h"
#include "install_layout.h"
#include "online_game/online_play.h"
#include "online_game/relay_frontend.h"
#include "platform/data_dirs.h"
#include "platform/picture_memory.h"
#include "platform/sdl_session.h"
#include "platform/window_frontend.h"
#include "settings/kept_audio.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "sim/online_replay_file.h"
#include "sound/mixer_player.h"

int main(int argc, char** argv) {
  using namespace brakmor;
  OnlineAddress online_address;
  bool online = false, hosting = false;
  try {
    switch (parse_command_line(std::vector<std::string>(argv + 1, argv + argc), &online_address)) {
      case GameCommand::Help:
        std::cout << game_help();
        return 0;
      case GameCommand::Version:
        std::cout << "brakmor " << kVersion << '\n';
        return 0;
      case GameCommand::Host:
        online = hosting = true;
        break;
      case GameCommand::Join:
        online = true;
        break;
      case GameCommand::Play:
        break;
    }
  } catch (const GameUsageError& e) {
    std::cerr << "brakmor: " << e.what() << '\n' << kGameUsage << '\n';
    return 2;
  }
  prepare_heap_for_pictures();
  try {
    const DataRoot data = locate_data_root(kGameToData);
    SdlSession sdl;
    // What is wrong in the settings file is said on standard error, one line each, and never stops the game.
    SettingsStore settings(standard_settings_path(), std::cerr);
    // Every fighter picture is loaded before anything else, so a bad file stops us before a window opens.
    const Galleries galleries = load_galleries(data.sprites());
    WindowFrontend window(settings.settings().keys, settings.settings().fullscreen,
                          [&](bool fullscreen) { settings.change([&](Settings& s) { s.fullscreen = fullscreen; }); });
    const std::uint32_t seed = std::random_device{}();
    SeededRandom random(seed);
    StreamOutput stdout_lines(std::cout);
    // Online, a fight's lines are written as its ticks are confirmed; offline they pass straight through.
    online::HeldOutput output(stdout_lines);
    // Online, the session decides when a fight's tick runs and with which keys.
    online::RelayFrontend relay(window);
    // No device or no sound files: one line on standard error, and the game plays on in silence.
    MixerPlayer mixer(data.in("sounds"), std::cerr);
    // M and the pause menu's volumes are kept in the settings file, as the fullscreen switch is.
    KeptAudio sound(mixer, settings);
    Game game(galleries, {online ? static_cast<Frontend&>(relay) : window, random, output, data.sprites(), sound});
    game.set_audio(settings.settings().audio);  // the volumes and mute the player kept
    game.set_control_names(control_names(settings.settings().keys));
    if (online) {
      game.services().frontend.set_caption_and_icon("Brakmor", game.pictures().icon);
      std::optional<online::OnlinePlay> play;
      try {
        online::OnlinePlaySetup setup;
        setup.hosting = hosting;
        setup.address = online_address;
        setup.seed = seed;
        setup.version = kVersion;
        setup.output = &output;
        // Every online fight is kept as a replay; a folder that cannot be written is said, once a fight.
        setup.fight_over = [](const online::PlayedFight& fight) {
          std::string why;
          if (!sim::keep_online_replay(fight, sim::online_replays_folder(), why))
            std::cerr << "brakmor: the fight's replay is not kept: " << why << '\n';
        };
        play.emplace(game, relay, setup, online::clock_ms());
      } catch (const online::TransportError& e) {
        std::cerr << "brakmor: " << e.what() << '\n';
        return 3;
      }
      if (play->run() == online::OnlinePlay::Outcome::Closed) return 0;
    }
    game.run();
  } catch (const std::exception& e) {
    std::cerr << "brakmor: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
