#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "common/canvas.h"
#include "common/control_names.h"
#include "common/fight_input.h"
#include "common/input.h"
#include "common/output.h"
#include "common/random.h"
#include "fight/fight.h"
#include "fighter/fighter.h"
#include "fighter_drawing/gallery.h"
#include "igra/frame_record.h"
#include "igra/game_state.h"
#include "igra/snapshot.h"
#include "platform/frontend.h"
#include "platform/picture.h"
#include "platform/text_renderer.h"
#include "sound/audio_settings.h"
#include "sound/sound_cues.h"
#include "sound/sound_player.h"

namespace brakmor {

// The services the game is given rather than reaching for: the outside world, the dice,
// standard output, where the pictures are and what plays the sounds.
struct GameServices {
  Frontend& frontend;
  Random& random;
  Output& output;
  std::string sprites_dir = "sprites";
  SoundPlayer& sound = silence();
};

// The pictures of the menus and the arena, read once at start-up.
struct ScreenPictures {
  Picture bg_for_fight;
  Picture bg_for_menu;
  Picture bg_for_choising;
  Picture down_line;
  Picture choise_arrow;
  Picture choise_arrow_mirror;
  Picture icon;
};

// The whole game: the window, its pictures, the four screens and, from the first START, the fight.
// Its rule state is a plain value (GameState); the fight's lives in the fighters and the camera.
class Game : private GameState {
 public:
  Game(const Galleries& galleries, GameServices services);

  // Ticks while `running` is set; `after_tick`, when given, hears of every tick once its sounds are
  // played, and stops the loop by returning false.
  void run(const std::function<bool()>& after_tick = {});
  // One pass of the main loop: wait, drain the input, run the rules, draw what they recorded, present.
  // run() repeats it while `running` is set.
  void tick();
  // One pass of the main loop whose fight takes the seats' inputs as given (an online fight's, decided
  // by the session): no wait and no drain; the tick's input, as kept and traced, is the seats' keys.
  void tick(const TickInputs& seats);
  // The rules of one tick again with the input it took, after a restore: nothing is drawn, presented
  // or written to standard output.
  void rerun(const Input& input);
  void rerun(const TickInputs& seats);
  // The lines the rules wrote during the last tick or re-run.
  const std::vector<std::string>& tick_lines() const { return lines_.lines; }

  Snapshot snapshot() const;
  void restore(const Snapshot& snapshot);
  std::uint64_t checksum() const { return brakmor::checksum(snapshot()); }

  const GameState& state() const { return *this; }
  Fighter* mycharacter() { return mycharacter_.get(); }
  const Fighter* mycharacter() const { return mycharacter_.get(); }
  Fighter* hischaracter() { return hischaracter_.get(); }
  const Fighter* hischaracter() const { return hischaracter_.get(); }
  const Fight* fighting() const { return fighting_.get(); }
  const Camera* camera() const { return camera_.get(); }
  const ScreenPictures& pictures() const { return pictures_; }
  // The flash of a landed strike, read when a fight is built; none before.
  const Picture* hit_flash() const { return hit_image_.get(); }
  const GameServices& services() const { return services_; }
  TextRenderer& text() { return text_; }
  const Picture& text_surface(const std::string& words);

  // Set-up from outside the loop (the runner's options, tests, benchmarks).
  // Takes a window size as Apply does: the window and every later START follow it.
  void set_window_size(int new_width, int new_height);
  void set_opponent(Opponent who) { opponent = who; }
  void choose_fighters(int first, int second);
  void go_to(int screen) { current = screen; }
  // Builds the pairing, the Fight and the Camera from the selection, as START does.
  void start_fight();
  // The volumes and mute the player kept; M toggles the mute from then on.
  void set_audio(const AudioSettings& kept) { audio = kept; }
  // The keys the player bound, by name, for the Controls page and the hint.
  void set_control_names(const ControlNames& names) { controls = names; }
  // The menu entry the keys point at on this screen, by name; empty while the mouse places the arrow
  // (and on a running fight, which has no menu).
  std::string highlighted_entry() const;
  // The dimming a paused fight is drawn under.
  const Picture& pause_veil() const { return veil; }

  // Online play. The selection screen lets this machine's player pick in their own cell only (side 0:
  // the left, player one's; side 1: the right, the second player's); the other cell shows the other
  // player's pick; START makes this side ready instead of starting the fight. nullopt: as offline.
  void play_online(std::optional<int> own_side);
  bool online_ready() const { return online_ && online_->ready; }
  int own_pick() const;
  void show_other_pick(int kind);
  // A fight both machines begin from the same state: what the menus left behind (highlight, pointer,
  // keys, cues) is put back as at the start; the size and this player's volumes stay.
  void start_shared_fight(int first, int second);
  // A line over whatever the screen draws, for this many ticks (a session's news).
  void set_notice(std::string text, int ticks);
  // The line drawn at once over the frame on the window, when no tick is coming to draw it.
  void show_notice_now(const std::string& text);

 private:
  Game(const Galleries& all_galleries, const GameServices& game_services, std::vector<Picture> pictures);

  // Lines the rules write during a tick, kept until the tick's rules are done.
  class TickLines final : public Output {
   public:
    void line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
  };

  void mouse_block();
  // A tick after its input is taken: the rules, then the drawing pass and the present.
  void play_tick(const Input& taken);
  // What every tick in the window does before its input is taken: the mouse's block, the pads' mode.
  void prepare_tick();
  // The seats' fight inputs this tick, from its keys (fed seats stand there as their keys held).
  TickInputs seats() const;
  // One tick's rules after the drain: the sound cues and the mute key, then the current screen's rules,
  // which record what they draw; false for an unknown screen code.
  bool run_rules();
  bool run_screen();
  void main_menu(const Picture& bg);
  void choising_of_character(const Picture& bg);
  void online_choising_of_character(const Picture& bg);
  void draw_notice(Canvas& on, const std::string& text);
  void fight(const Picture& bg);
  void settings(const Picture& bg);
  // The music that should play after this tick: the menus', the fight's while it runs, none after.
  void choose_music();

  void draw_background(const Picture& bg, int x);
  void character_cell(int chousen_character, int x, bool have_it_choise);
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
  // Apply: the new size takes effect in the rules at once and on the window when the frame is drawn.
  void apply_window_size(int new_width, int new_height);
  // The pairing's objects around two fighters already built.
  void build_fight(std::shared_ptr<const Picture> hit_image);

  const Galleries& galleries;
  GameServices services_;
  TextRenderer text_;
  ScreenPictures pictures_;
  Canvas& window_;
  // The rules draw here; the drawing pass renders it onto window_.
  FrameRecord screen;
  TickLines lines_;
  std::unique_ptr<Fighter> mycharacter_;
  std::unique_ptr<Fighter> hischaracter_;
  std::unique_ptr<Fight> fighting_;
  std::unique_ptr<Camera> camera_;
  // The fight's drawing state: the flash of a landed strike, and each fighter's health bar, which every
  // frame re-stretches from the last frame's. Shared with snapshots.
  std::shared_ptr<const Picture> hit_image_;
  std::array<std::shared_ptr<const Picture>, 2> health_bars_;
  // The keys the player bound, by name, for the Controls page and the hint.
  ControlNames controls;
  // The dimming over a paused frame, made at the window's size.
  Picture veil;
  // This machine's seat in an online session; never part of the shared state.
  struct OnlineSeat {
    int side = 0;
    bool ready = false;
  };
  std::optional<OnlineSeat> online_;
  std::string notice_;
  int notice_ticks_ = 0;
};

}  // namespace brakmor
