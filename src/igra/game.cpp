#include "igra/game.h"

#include <algorithm>
#include <string_view>

#include "data/game_files.h"
#include "platform/picture_batch.h"

namespace brakmor {

namespace {

constexpr int kStartWidth = 1200;
constexpr int kStartHeight = 800;

// The backgrounds and interface pictures, read together in the list's order.
std::vector<Picture> own_pictures(const std::string& dir) {
  std::vector<PictureRequest> requests;
  for (const GameFile& f : screen_files()) requests.push_back({dir + "/" + f.name, f.width, f.height});
  return load_pictures(requests);
}

// Where a screen's picture stands among own_pictures().
std::size_t own_picture(std::string_view name) {
  const std::vector<GameFile> files = screen_files();
  return static_cast<std::size_t>(std::ranges::find(files, name, &GameFile::name) - files.begin());
}

}  // namespace

Game::Game(const Galleries& all_galleries, GameServices game_services)
    : Game(all_galleries, game_services, own_pictures(game_services.sprites_dir)) {}

Game::Game(const Galleries& all_galleries, const GameServices& game_services, std::vector<Picture> pictures)
    : galleries(all_galleries),
      services(game_services),
      current(kMainMenu),
      bg_for_fight(std::move(pictures.at(own_picture("bg1.jpg")))),
      bg_for_menu(std::move(pictures.at(own_picture("bg2.jpg")))),
      bg_for_choising(std::move(pictures.at(own_picture("bg3.jpg")))),
      down_line(std::move(pictures.at(own_picture("position.png")))),
      choise_arrow(std::move(pictures.at(own_picture("choise.png")))),
      choise_arrow_mirror(mirrored(choise_arrow)),
      icon(std::move(pictures.at(own_picture("cop.ico")))),
      width(kStartWidth),
      height(kStartHeight),
      is_II(true),
      is_sec_player(false),
      // Every picture is loaded by now, so a bad file stops the game before any window opens.
      screen(services.frontend.open_window(width, height)),
      frame_menu_1(0),
      chousen_character_first(kRosterRak),
      chousen_character_second(kRosterGlaid),
      number_of_character(3),
      turn_for_width_and_height(0),
      running(true),
      onetime(false) {}

void Game::run() {
  services.frontend.set_caption_and_icon("Brakmor", icon);
  while (running) {
    tick();
    services.sound.after_tick(sound_cues.started, sound_cues.music, audio);
  }
}

void Game::tick() {
  services.frontend.wait_frame();
  mouse_block();
  // Like the click guard, the keys and the pointer as the last tick left them, for fresh presses and
  // for telling whether the mouse moved.
  for (std::size_t k = 0; k < kKeyCount; ++k) keys_before[k] = input.down(static_cast<Key>(k));
  pointer_x_before = input.pointer_x;
  pointer_y_before = input.pointer_y;
  services.frontend.set_pad_mode(current == kFightScreen && !paused ? PadMode::Fight : PadMode::Menu);
  input = services.frontend.drain();
  if (input.close_requested) running = false;
  sound_cues.begin_tick();
  if (input.down(Key::M) && !mute_key_held) audio.muted = !audio.muted;
  mute_key_held = input.down(Key::M);
  if (pointer_moved()) keys_place_arrow = false;

  // The screen-code table, tested in this order; an unknown code runs nothing.
  struct ScreenEntry {
    int code;
    void (Game::*run)(const Picture&);
    const Picture Game::*bg;
  };
  static constexpr ScreenEntry kScreens[] = {
      {kFightScreen, &Game::fight, &Game::bg_for_fight},
      {kMainMenu, &Game::main_menu, &Game::bg_for_menu},
      {kCharacterSelection, &Game::choising_of_character, &Game::bg_for_choising},
      {kSettings, &Game::settings, &Game::bg_for_choising},
  };
  for (const auto& entry : kScreens) {
    if (current == entry.code) {
      (this->*entry.run)(this->*entry.bg);
      break;
    }
  }
  choose_music();
}

void Game::choose_music() {
  if (current != kFightScreen || !mycharacter) {
    sound_cues.music = "menu";
  } else if (mycharacter->health > 0 && hischaracter->health > 0) {
    sound_cues.music = "fight";
  } else {
    sound_cues.music.reset();  // the fight's music fades once it is decided
  }
}

// Runs before the drain, so it sees the button as the previous tick's drain left it.
void Game::mouse_block() { onetime = input.button_held; }

const Picture& Game::text_surface(const std::string& words) { return text.render(words, kWhite50); }

void Game::draw_background(const Picture& bg, int x) {
  // Where the background leaves the window uncovered, old frames would linger (START! under every
  // later screen at 1600 x 900): black those parts first.
  const int right_end = x + bg.width();
  screen.fill_black(0, 0, x, bg.height());
  screen.fill_black(right_end, 0, screen.width() - right_end, bg.height());
  screen.fill_black(0, bg.height(), screen.width(), screen.height() - bg.height());
  screen.draw(bg, x, 0);
}

bool Game::pointer_in(int left, int right, int top, int bottom) const {
  return left < input.pointer_x && input.pointer_x < right && top < input.pointer_y && input.pointer_y < bottom;
}

bool Game::held_on(int left, int right, int top, int bottom) const {
  return input.left_button() && pointer_in(left, right, top, bottom);
}

bool Game::clicked_guarded(int left, int right, int top, int bottom) const {
  return !onetime && held_on(left, right, top, bottom);
}

void Game::set_window_size(int new_width, int new_height) {
  width = new_width;
  height = new_height;
  services.frontend.resize(width, height);
}

}  // namespace brakmor
