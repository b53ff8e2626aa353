#include "igra/game.h"

#include <algorithm>

#include "common/seat_keys.h"
#include "data/game_files.h"
#include "fighter/fighter_kind.h"
#include "fighter_drawing/fighter_drawing.h"
#include "platform/mute_mark.h"

namespace brakmor {

namespace {

constexpr int kStartWidth = 1200;
constexpr int kStartHeight = 800;
// The mute's mark stands this far in from the window's top-right corner, clear of the health bar.
constexpr int kMuteMarkMargin = 10;

GameState starting_state() {
  GameState s;
  s.width = kStartWidth;
  s.height = kStartHeight;
  return s;
}

}  // namespace

Game::Game(const Galleries& all_galleries, GameServices game_services)
    : Game(all_galleries, game_services, load_screen_pictures(game_services.sprites_dir)) {}

Game::Game(const Galleries& all_galleries, const GameServices& game_services, ScreenPictures pictures)
    : GameState(starting_state()),
      galleries(all_galleries),
      services_(game_services),
      pictures_(std::move(pictures)),
      // Every picture is loaded by now, so a bad file stops the game before any window opens.
      window_(services_.frontend.open_window(width, height)),
      screen(window_),
      second_colours_(services_.sprites_dir),
      bound_keys_(services_.frontend, controls),
      kit_{screen, text_, pictures_, controls, hint_},
      main_menu_screen_(*this, kit_),
      settings_screen_(*this, kit_, bound_keys_),
      selection_screen_(*this, kit_, galleries),
      online_selection_screen_(*this, kit_, galleries),
      pause_screen_(*this, kit_),
      fight_screen_(*this, kit_, galleries, second_colours_, fight_objects_, pause_screen_, lines_),
      replays_screen_(*this, kit_, services_.replays),
      online_screen_(*this, kit_),
      training_screen_(*this, kit_, galleries, fight_objects_, selection_screen_, fight_screen_, pause_screen_,
                       [this] { start_training(); },
                       {rewind_ring_, [this] { return snapshot(); }, [this](const Snapshot& s) { show_kept(s); }}),
      mute_mark_(mute_mark_picture()) {}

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
  // A pad works the leave box as a menu, so it drives no fighter while the box is open.
  const bool fighting = (current == kFightScreen || training_fight()) && !pause.paused && !leave_box_.is_open();
  services_.frontend.set_pad_mode(fighting ? PadMode::Fight : PadMode::Menu);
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
  if (!session_lines_.news().empty()) {
    // The news is read once the player acts: a menu key or a click that the screen takes.
    const MenuInput in = menu_input();
    constexpr Key kActing[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Return, Key::Space, Key::Escape};
    const bool acted =
        std::ranges::any_of(kActing, [&](Key k) { return in.fresh(k); }) || (input.left_button() && in.new_press());
    if (acted) session_lines_.clear_news();
  }
  screen.render(services_.frontend);
  draw_over_frame();
  services_.frontend.present();
}

void Game::draw_over_frame() {
  const bool marked = audio.muted && mute_mark_shown_;
  // A session's line at the top keeps clear of the mark's corner while it shows.
  session_lines_.draw(window_, text_, current, width, marked ? kMuteMarkWidth + 2 * kMuteMarkMargin : 0);
  if (current == kFightScreen) leave_box_.draw(window_, text_, width);
  connection_overlay_.draw(window_, text_, width);
  if (marked) window_.draw(mute_mark_, width - kMuteMarkWidth - kMuteMarkMargin, kMuteMarkMargin);
}

void Game::repaint() {
  screen.repaint();
  draw_over_frame();
  services_.frontend.present();
}

void Game::rerun(const TickInputs& fed) { rerun(held_seat_keys(fed)); }

void Game::rerun(const Input& taken) {
  mouse_block();
  input = taken;
  if (input.close_requested) running = false;
  lines_.lines.clear();
  // Nothing is drawn, and the last frame shown stays for a repaint.
  screen.mute(true);
  run_rules();
  screen.mute(false);
  // The lines stay readable (tick_lines()) for whoever keeps the re-run tick's account; nothing is written.
}

TickInputs Game::seats() const { return seat_inputs(input); }

bool Game::run_rules() {
  sound_cues.begin_tick();
  // M is a key like any other to the Controls page while it waits for one, and an address typed on the
  // Online screen may hold an M: there it is a letter, not the mute.
  const bool listening = settings_pages && settings_pages->listening;
  const bool typing = current == kOnline && online && online->page == OnlinePage::Join;
  if (input.down(Key::M) && !mute_key_held && !listening && !typing) audio.muted = !audio.muted;
  mute_key_held = input.down(Key::M);
  if (menu_input().pointer_moved()) cursor.keys_place_arrow = false;
  const bool drawn = run_screen();
  choose_music();
  return drawn;
}

bool Game::run_screen() {
  // The screen-code table; an unknown code runs nothing.
  std::optional<int> next;
  switch (current) {
    case kFightScreen:
      next = fight_screen_.fight(pictures_.bg_for_fight);
      break;
    case kMainMenu:
      next = main_menu_screen_.main_menu(pictures_.bg_for_menu);
      break;
    case kCharacterSelection:
      if (online_selection_screen_.online())
        online_selection_screen_.online_choising_of_character(pictures_.bg_for_choising);
      else
        next = selection_screen_.choising_of_character(pictures_.bg_for_choising);
      break;
    case kSettings:
      next = settings_screen_.settings(pictures_.bg_for_choising);
      break;
    case kReplays:
      next = replays_screen_.replays(pictures_.bg_for_choising);
      break;
    case kOnline:
      next = online_screen_.online(pictures_.bg_for_choising);
      break;
    case kTraining:
      next = training_screen_.training(pictures_.bg_for_choising, pictures_.bg_for_fight);
      break;
    default:
      return false;
  }
  if (next) change_screen(*next);
  return true;
}

void Game::change_screen(int next) {
  if (next == kFightScreen && current != kFightScreen) return start_fight();
  if (next == kTraining && current != kTraining) return open_training();
  // The Replays screen's part is there only while it is shown.
  if (current == kReplays && next != kReplays) replays.reset();
  go_to(next);
}

void Game::go_to(int screen) {
  // The settings' Controls and Sound pages are there only while the settings are shown.
  if (screen != kSettings) settings_pages.reset();
  // The Online screen's part is there only while it is shown, and starts afresh each time.
  if (screen != kOnline) online.reset();
  if (screen == kOnline && current != kOnline) online.emplace();
  // Training's part is there only while training is shown.
  if (screen != kTraining) training.reset();
  current = screen;
}

std::string Game::highlighted_entry() const {
  switch (current) {
    case kFightScreen:
      return pause.paused ? pause_screen_.highlighted_entry() : "";
    case kMainMenu:
      return main_menu_screen_.highlighted_entry();
    case kCharacterSelection:
      return selection_screen_.highlighted_entry();
    case kSettings:
      return settings_screen_.highlighted_entry();
    case kReplays:
      return replays_screen_.highlighted_entry();
    case kOnline:
      return online_screen_.highlighted_entry();
    case kTraining:
      return training_screen_.highlighted_entry();
  }
  return "";
}

void Game::choose_music() {
  const Fighter* me = fight_objects_.mycharacter.get();
  const Fighter* him = fight_objects_.hischaracter.get();
  if (current == kReplays && replays && replays->watching) {
    // A watched replay plays its own music.
    sound_cues.music = replays_screen_.watched_music();
  } else if (training_fight()) {
    sound_cues.music = "fight";  // nobody wins a training fight: its music plays on
  } else if (current != kFightScreen || !me) {
    sound_cues.music = "menu";
  } else if ((me->health > 0 && him->health > 0) || (match.in_use() && !match.over)) {
    // Between a match's rounds the fight's music plays on.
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

const Picture& Game::text_surface(const std::string& words) { return kit_.words(words); }

void Game::set_window_size(int new_width, int new_height) {
  width = new_width;
  height = new_height;
  services_.frontend.resize(width, height);
}

bool Game::fight_decided() const {
  const Fighter* me = fight_objects_.mycharacter.get();
  const Fighter* him = fight_objects_.hischaracter.get();
  return me && him && (me->health <= 0 || him->health <= 0) && (!match.in_use() || match.over);
}

void Game::start_shared_fight(int first, int second, const MatchOptions& match_options) {
  GameState fresh = starting_state();
  fresh.width = width;
  fresh.height = height;
  fresh.audio = audio;
  fresh.mute_key_held = mute_key_held;
  fresh.running = running;
  fresh.selection.opponent = Opponent::SecondPlayer;
  fresh.match = start_match(match_options);
  static_cast<GameState&>(*this) = fresh;
  choose_fighters(first, second);
  start_fight();
}

void Game::play_online(std::optional<int> own_side) {
  online_selection_screen_.play_online(own_side);
  hint_ = own_side ? ControlsHint::OwnKeys : ControlsHint::BothPlayers;
  leave_box_.close();
  connection_overlay_ = ConnectionOverlay{};
}

void Game::choose_fighters(int first, int second) {
  selection.chousen_character_first = first;
  selection.chousen_character_second = second;
}

void Game::start_fight() {
  fight_screen.fight_ticks = 0;
  pause.resume();
  make_pairing(selection.is_II() ? Control::Computer : Control::SecondPlayer);
  match = start_match(match.options);
  current = kFightScreen;
  ready_pairing();
}

void Game::make_pairing(Control opponent) {
  const TickInputs held = seats();
  FightObjects& f = fight_objects_;
  f.mycharacter = make_fighter(selection.chousen_character_first, services_.random, 0, true, width, Control::PlayerOne,
                               nullptr, held[0]);
  f.hischaracter = make_fighter(selection.chousen_character_second, services_.random, width - 400, false, width,
                                opponent, f.mycharacter.get(), held[1]);
  f.health_bars = {fresh_health_bar(galleries.of(f.mycharacter->kind)),
                   fresh_health_bar(galleries.of(f.hischaracter->kind))};
  f.hischaracter->strength = match.options.computer;
}

void Game::ready_pairing() {
  FightObjects& f = fight_objects_;
  build_fight(std::make_shared<const Picture>(load_picture(services_.sprites_dir + "/" + fight_file().name)));
  // Read now, as hit.png is, so that a bad file is reported as the fight begins.
  if (&f.mycharacter->kind == &f.hischaracter->kind) second_colours_.of(f.hischaracter->kind.gallery);
  sound_cues.new_fight();
}

void Game::open_training() {
  go_to(kTraining);
  training.emplace();
}

void Game::start_training() {
  if (current != kTraining || !training) open_training();
  fight_screen.fight_ticks = 0;
  pause.resume();
  // The dummy takes the seat's keys unless the computer drives it: its mode decides, tick by tick.
  make_pairing(Control::SecondPlayer);
  training->fighting = true;
  training->rules = TrainingState{};
  training->rewind = 0;
  rewind_ring_.clear();
  set_dummy_mode(training->rules, selection.is_sec_player() ? DummyMode::Second : DummyMode::Stand);
  ready_pairing();
}

void Game::build_fight(std::shared_ptr<const Picture> hit_image) {
  FightObjects& f = fight_objects_;
  const int fight_width = f.mycharacter->width;
  f.hit_image = std::move(hit_image);
  f.fighting = std::make_unique<Fight>(*f.mycharacter, *f.hischaracter, fight_width, lines_);
  f.camera = std::make_unique<Camera>(*f.mycharacter, *f.hischaracter, fight_width);
}

}  // namespace brakmor
