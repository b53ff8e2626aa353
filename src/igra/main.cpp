// The game in its window.
#include <iostream>
#include <random>

#include "common/output.h"
#include "common/random.h"
#include "fighter/gallery.h"
#include "igra/game.h"
#include "platform/picture_memory.h"
#include "platform/sdl_session.h"
#include "platform/window_frontend.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"

int main() {
  using namespace brakmor;
  prepare_heap_for_pictures();
  try {
    SdlSession sdl;
    // What is wrong in the settings file is said on standard error, one line each, and never stops the game.
    SettingsStore settings(standard_settings_path(), std::cerr);
    // Every fighter picture is loaded before anything else, so a bad file stops us before a window opens.
    const Galleries galleries = load_galleries("sprites");
    WindowFrontend window(settings.settings().keys, settings.settings().fullscreen,
                          [&](bool fullscreen) { settings.change([&](Settings& s) { s.fullscreen = fullscreen; }); });
    SeededRandom random(std::random_device{}());
    StreamOutput output(std::cout);
    Game game(galleries, {window, random, output});
    game.run();
  } catch (const std::exception& e) {
    std::cerr << "brakmor: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
