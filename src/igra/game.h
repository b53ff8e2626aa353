#pragma once
#include <array>
#include <memory>
#include <string>

#include "camera/camera.h"
#include "common/canvas.h"
#include "common/control_names.h"
#include "common/input.h"
#include "common/output.h"
#include "common/random.h"
#include "fight/fight.h"
#include "fighter/fighter.h"
#include "fighter/gallery.h"
#include "igra/frontend.h"
#include "platform/picture.h"
#include "platform/text_renderer.h"
#include "sound/audio_settings.h"
#include "sound/sound_cues.h"
#include "sound/sound_player.h"

namespace brakmor {

// Screen codes, the values of `current`. There is no screen 3.
inline constexpr int kMainMenu = 0;
inline constexpr int kFightScreen = 1;
inline constexpr int kCharacterSelection = 2;
inline constexpr int kSettings = 4;

// The services the game is given rather than reaching for: the outside world, the dice,
// standard output, where the pictures are and what plays the sounds.
struct GameServices {
  Frontend& frontend;
  Random& random;
  Output& output;
  std::string sprites_dir = "sprites";
  SoundPlayer& sound = silence();
};

// The whole game: the window, its pictures, the four screens and, from the first START, the fight.
class Game {
 public:
  Game(const Galleries& galleries, GameServices services);

  void run();
  // One pass of the main loop; run() repeats it while `running` is set.
  void tick();
  void mouse_block();
  const Picture& text_surface(const std::string& words);

  void main_menu(const Picture& bg);
  void choising_of_character(const Picture& bg);
  void fight(const Picture& bg);
  void settings(const Picture& bg);

  // Takes a window size as Apply does: the window and every later START follow it.
  void set_window_size(int new_width, int new_height);
  // Builds the pairing, the Fight and the Camera from the selection, as START does.
  void start_fight();
  // The music that should play after this tick: the menus', the fight's while it runs, none after.
  void choose_music();
  // The menu entry the keys point at on this screen, by name; empty while the mouse places the arrow
  // (and on a running fight, which has no menu).
  std::string highlighted_entry() const;

  const Galleries& galleries;
  GameServices services;
  TextRenderer text;

  int current;
  Picture bg_for_fight;
  Picture bg_for_menu;
  Picture bg_for_choising;
  Picture down_line;
  Picture choise_arrow;
  Picture choise_arrow_mirror;
  Picture icon;
  int width;
  int height;
  bool is_II;
  bool is_sec_player;
  Canvas& screen;
  int frame_menu_1;
  int chousen_character_first;
  int chousen_character_second;
  int number_of_character;
  int turn_for_width_and_height;
  bool running;
  bool onetime;
  std::unique_ptr<Fighter> mycharacter;
  std::unique_ptr<Fighter> hischaracter;
  std::unique_ptr<Fight> fighting;
  std::unique_ptr<Camera> camera;

  // This tick's input, as it stood after the drain; every reading of the tick sees it.
  Input input;

  // What this tick asks to be heard, and the player's volumes; M toggles the mute.
  SoundCues sound_cues;
  AudioSettings audio;
  bool mute_key_held = false;
  // The keys the player bound, by name, for the Controls page and the hint.
  ControlNames controls;
  // Menus by keyboard and pad. The keys move a highlight over a screen's entries and act on it as a
  // click on that entry would; whichever of keys and mouse moved last places the arrow.
  int highlight = 0;                          // index of the entry the keys point at
  int highlight_screen = -1;                  // the screen `highlight` belongs to; another screen starts afresh
  bool keys_place_arrow = false;              // the keys, not the mouse, moved last
  std::array<bool, kKeyCount> keys_before{};  // the keys as the previous tick saw them
  int pointer_x_before = 0;
  int pointer_y_before = 0;

  // The pause of a fight: no rule runs, the frame stays dimmed under a small menu.
  bool paused = false;
  bool showing_controls = false;                   // the pause's Controls page
  int pause_entry = 0;                             // one of kPauseEntries
  std::array<bool, kSeatCount> waiting_for_pad{};  // paused because this seat's pad was unplugged
  int fight_ticks = 0;                             // ticks the fight has run, for the controls shown at its start
  Picture veil;                                    // the dimming over a paused frame, made at the window's size

 private:
  Game(const Galleries& all_galleries, const GameServices& game_services, std::vector<Picture> pictures);
  void draw_background(const Picture& bg, int x);
  void character_cell(int chousen_character, int x, bool have_it_choise);
  bool pointer_in(int left, int right, int top, int bottom) const;
  // A guarded control acts once per press: only while the button is down and was up at the last tick.
  bool clicked_guarded(int left, int right, int top, int bottom) const;
  bool held_on(int left, int right, int top, int bottom) const;

  // A key acts on a fresh press only: one still held from the previous tick (from another screen,
  // say) does nothing, as the click guard does for the mouse.
  bool fresh(Key k) const;
  bool pointer_moved() const;
  // Starts the highlight afresh on a screen not shown at the last tick.
  void enter_menu_screen();
  // Moves the highlight on Up / Down over `count` entries, round the ends; true when it moved.
  bool step_highlight(int& entry, int count);
  void draw_fight_scene(const Picture& bg);
  void draw_controls_hint(int alpha);
  void pause_fight();
  void resume_fight();
  // The paused fight screen: the last frame dimmed, the pause menu or its Controls page.
  void paused_fight(const Picture& bg, bool take_input);
  void draw_pause_menu(bool take_input);
  void draw_controls_page();
  // The Volume entry: its value, and the - and + a click changes it with.
  void draw_volume_entry(int left, int top);
  void change_volume(int step);
  void toggle_opponent();
  void draw_selection_arrow();
};

}  // namespace brakmor
