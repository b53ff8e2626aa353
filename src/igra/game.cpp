#include "igra/game.h"

#include <algorithm>
#include <string_view>

#include "common/seat_keys.h"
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

ScreenPictures screen_pictures(std::vector<Picture> pictures) {
  ScreenPictures p;
  p.bg_for_fight = std::move(pictures.at(own_picture("bg1.jpg")));
  p.bg_for_menu = std::move(pictures.at(own_picture("bg2.jpg")));
  p.bg_for_choising = std::move(pictures.at(own_picture("bg3.jpg")));
  p.down_line = std::move(pictures.at(own_picture("position.png")));
  p.choise_arrow = std::move(pictures.at(own_picture("choise.png")));
  p.choise_arrow_mirror = mirrored(p.choise_arrow);
  p.icon = std::move(pictures.at(own_picture("cop.ico")));
  return p;
}

GameState starting_state() {
  GameState s;
  s.width = kStartWidth;
  s.height = kStartHeight;
  return s;
}

}  // namespace

Game::Game(const Galleries& all_galleries, GameServices game_services)
    : Game(all_galleries, game_services, own_pictures(game_services.sprites_dir)) {}

Game::Game(const Galleries& all_galleries, const GameServices& game_services, std::vector<Picture> pictures)
    : GameState(starting_state()),
      galleries(all_galleries),
      services_(game_services),
      pictures_(screen_pictures(std::move(pictures))),
      // Every picture is loaded by now, so a bad file stops the game before any window opens.
      window_(services_.frontend.open_window(width, height)),
      screen(window_) {}

void Game::run(const std::function<bool()>& after_tick) {
  services_.frontend.set_caption_and_icon("Brakmor", pictures_.icon);
  while (running) {
    tick();
    services_.sound.after_tick(sound_cues.started, sound_cues.music, audio);
    if (after_tick && !after_tick()) break;
  }
}

void Game::prepare_tick() {
  mouse_block();
  services_.frontend.set_pad_mode(current == kFightScreen && !paused ? PadMode::Fight : PadMode::Menu);
}

void Game::tick() {
  services_.frontend.wait_frame();
  prepare_tick();
  play_tick(services_.frontend.drain());
}

// The seats' inputs stand in the tick's input as their keys held, so seats() reads them back as given.
void Game::tick(const TickInputs& fed) {
  prepare_tick();
  play_tick(held_seat_keys(fed));
}

void Game::play_tick(const Input& taken) {
  input = taken;
  if (input.close_requested) running = false;
  screen.clear();
  lines_.lines.clear();
  const bool drawn = run_rules();
  for (const std::string& line : lines_.lines) services_.output.line(line);
  if (!drawn) return;
  if (notice_ticks_ > 0) {
    --notice_ticks_;
    draw_notice(screen, notice_);
  }
  screen.render(services_.frontend);
  services_.frontend.present();
}

void Game::rerun(const TickInputs& fed) { rerun(held_seat_keys(fed)); }

void Game::rerun(const Input& taken) {
  mouse_block();
  input = taken;
  if (input.close_requested) running = false;
  screen.clear();
  lines_.lines.clear();
  run_rules();
  // The lines stay readable (tick_lines()) for whoever keeps the re-run tick's account; nothing is written.
  screen.clear();
}

TickInputs Game::seats() const { return seat_inputs(input); }

bool Game::run_rules() {
  sound_cues.begin_tick();
  if (input.down(Key::M) && !mute_key_held) audio.muted = !audio.muted;
  mute_key_held = input.down(Key::M);
  if (menu_input().pointer_moved()) cursor.keys_place_arrow = false;
  const bool drawn = run_screen();
  choose_music();
  return drawn;
}

bool Game::run_screen() {
  // The screen-code table, tested in this order; an unknown code runs nothing.
  struct ScreenEntry {
    int code;
    void (Game::*run)(const Picture&);
    const Picture ScreenPictures::*bg;
  };
  static constexpr ScreenEntry kScreens[] = {
      {kFightScreen, &Game::fight, &ScreenPictures::bg_for_fight},
      {kMainMenu, &Game::main_menu, &ScreenPictures::bg_for_menu},
      {kCharacterSelection, &Game::choising_of_character, &ScreenPictures::bg_for_choising},
      {kSettings, &Game::settings, &ScreenPictures::bg_for_choising},
  };
  for (const auto& entry : kScreens) {
    if (current == entry.code) {
      (this->*entry.run)(pictures_.*entry.bg);
      return true;
    }
  }
  return false;
}

void Game::choose_music() {
  if (current != kFightScreen || !mycharacter_) {
    sound_cues.music = "menu";
  } else if (mycharacter_->health > 0 && hischaracter_->health > 0) {
    sound_cues.music = "fight";
  } else {
    sound_cues.music.reset();  // the fight's music fades once it is decided
  }
}

// Runs before the drain, so it sees the button as the previous tick's drain left it.
// The guards read the last tick's input: the button for the click guard; the keys and the pointer for
// fresh presses and for telling whether the mouse moved.
void Game::mouse_block() {
  onetime = input.button_held;
  for (std::size_t k = 0; k < kKeyCount; ++k) keys_before[k] = input.down(static_cast<Key>(k));
  pointer_x_before = input.pointer_x;
  pointer_y_before = input.pointer_y;
}

const Picture& Game::text_surface(const std::string& words) { return text_.render(words, kWhite50); }

void Game::draw_background(const Picture& bg, int x) {
  // Where the background leaves the window uncovered, old frames would linger (START! under every
  // later screen at 1600 x 900): black those parts first.
  const int right_end = x + bg.width();
  screen.fill_black(0, 0, x, bg.height());
  screen.fill_black(right_end, 0, screen.width() - right_end, bg.height());
  screen.fill_black(0, bg.height(), screen.width(), screen.height() - bg.height());
  screen.draw(bg, x, 0);
}

void Game::set_window_size(int new_width, int new_height) {
  width = new_width;
  height = new_height;
  services_.frontend.resize(width, height);
}

void Game::apply_window_size(int new_width, int new_height) {
  width = new_width;
  height = new_height;
  screen.resize(width, height);
}

void Game::start_shared_fight(int first, int second) {
  GameState fresh = starting_state();
  fresh.width = width;
  fresh.height = height;
  fresh.audio = audio;
  fresh.mute_key_held = mute_key_held;
  fresh.running = running;
  fresh.opponent = Opponent::SecondPlayer;
  static_cast<GameState&>(*this) = fresh;
  choose_fighters(first, second);
  start_fight();
}

void Game::set_notice(std::string text, int ticks) {
  notice_ = std::move(text);
  notice_ticks_ = ticks;
}

void Game::show_notice_now(const std::string& text) {
  draw_notice(window_, text);
  services_.frontend.present();
}

void Game::draw_notice(Canvas& on, const std::string& text) {
  const Picture& words = text_surface(text);
  on.draw(words, (width - words.width()) / 2, 120);
}

void Game::choose_fighters(int first, int second) {
  chousen_character_first = first;
  chousen_character_second = second;
}

}  // namespace brakmor
