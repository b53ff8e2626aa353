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
#include "sound/mixer_player.h"

int main() {
  using namespace brakmor;
  prepare_heap_for_pictures();
  try {
    SdlSession sdl;
    // Every fighter picture is loaded before anything else, so a bad file stops us before a window opens.
    const Galleries galleries = load_galleries("sprites");
    WindowFrontend window;
    SeededRandom random(std::random_device{}());
    StreamOutput output(std::cout);
    // No device or no sound files: one line on standard error, and the game plays on in silence.
    MixerPlayer sound("sounds", std::cerr);
    Game game(galleries, {window, random, output, "sprites", sound});
    game.run();
  } catch (const std::exception& e) {
    std::cerr << "brakmor: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
