#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/control_names.h"
#include "common/fight_input.h"
#include "common/output.h"
#include "fighter_drawing/gallery.h"
#include "igra/bound_keys.h"
#include "igra/connection_overlay.h"
#include "igra/fight_objects.h"
#include "igra/fight_screen.h"
#include "igra/frame_record.h"
#include "igra/game_services.h"
#include "igra/game_state.h"
#include "igra/leave_match_box.h"
#include "igra/main_menu_screen.h"
#include "igra/online_screen.h"
#include "igra/online_selection_screen.h"
#include "igra/pause_screen.h"
#include "igra/replays_screen.h"
#include "igra/rewind_ring.h"
#include "igra/screen_kit.h"
#include "igra/selection_screen.h"
#include "igra/session_lines.h"
#include "igra/settings_screen.h"
#include "igra/snapshot.h"
#include "igra/training_screen.h"
#include "platform/text_renderer.h"

namespace brakmor {

// The whole game: the loop that runs the current screen each tick, with the window, its pictures and,
// from the first START, the fight's objects. Its rule state is a plain value (GameState), which holds
// each screen's own part; the fight's lives in the fighters and the camera.
class Game : private GameState {
 public:
  Game(const Galleries& galleries, GameServices services);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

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
  Fighter* mycharacter() { return fight_objects_.mycharacter.get(); }
  const Fighter* mycharacter() const { return fight_objects_.mycharacter.get(); }
  Fighter* hischaracter() { return fight_objects_.hischaracter.get(); }
  const Fighter* hischaracter() const { return fight_objects_.hischaracter.get(); }
  const Fight* fighting() const { return fight_objects_.fighting.get(); }
  // A fight is under way and decided: a side is down and, in a match, the match is won.
  bool fight_decided() const;
  const Camera* camera() const { return fight_objects_.camera.get(); }
  const ScreenPictures& pictures() const { return pictures_; }
  // The flash of a landed strike, read when a fight is built; none before.
  const Picture* hit_flash() const { return fight_objects_.hit_image.get(); }
  const GameServices& services() const { return services_; }
  TextRenderer& text() { return text_; }
  const Picture& text_surface(const std::string& words);

  // Set-up from outside the loop (the runner's options, tests, benchmarks).
  // Takes a window size as Apply does: the window and every later START follow it.
  void set_window_size(int new_width, int new_height);
  void set_opponent(Opponent who) { selection.opponent = who; }
  // The rounds, clock and computer the next START plays with.
  void set_match_options(const MatchOptions& options) { match = start_match(options); }
  void choose_fighters(int first, int second);
  void go_to(int screen);
  // Builds the pairing, the Fight and the Camera from the selection, as START does.
  void start_fight();
  // Training from its start: the selection of player one's fighter and the dummy's, as its main-menu entry
  // opens it.
  void open_training();
  // The training fight of the selection's pairing, as START on training's selection begins it: the dummy
  // stands, or with "Second player" chosen takes the second player's keys.
  void start_training();
  // The volumes and mute the player kept; M toggles the mute from then on.
  void set_audio(const AudioSettings& kept) { audio = kept; }
  // Whether the muted-speaker mark shows in the corner while the sound is muted: a replay watched inside
  // the game hides its own, since the player's mute is the one heard.
  void show_mute_mark(bool shown) { mute_mark_shown_ = shown; }
  const Picture& mute_mark() const { return mute_mark_; }
  // The keys the player bound, by name, for the Controls page and the hint.
  void set_control_names(const ControlNames& names) { controls = names; }
  // The keys the game starts with, as the settings file bound them: the frontend takes them, the screens
  // name them, and the settings' Controls page changes them.
  void set_key_bindings(const KeyBindings& keys) { bound_keys_.start_with(keys); }
  // `keep` hears of every key the player binds on the Controls page (to write the settings file).
  void keep_key_bindings(std::function<void(const KeyBindings&)> keep) { bound_keys_.keep_with(std::move(keep)); }
  // The Controls page's line under the keys: what it waits for, or why a key was refused.
  std::string settings_message() const { return settings_screen_.controls_message(); }
  // The menu entry the keys point at on this screen, by name; empty while the mouse places the arrow
  // (and on a running fight, which has no menu).
  std::string highlighted_entry() const;
  // Watches one replay from the shelf at once, as the Replays screen does: leaving it ends the game, and
  // its end keeps its last frame until then.
  void watch_alone(const std::string& file) { replays_screen_.watch_alone(file); }
  const ReplaysScreen& replays_screen() const { return replays_screen_; }
  // The dimming a paused fight is drawn under.
  const Picture& pause_veil() const { return pause_screen_.veil(); }

  // Online play. The selection screen lets this machine's player pick in their own cell only (side 0:
  // the left, player one's; side 1: the right, the second player's); the other cell shows the other
  // player's pick; START makes this side ready instead of starting the fight; the keys' hint names this
  // player's own keys only. nullopt: as offline.
  void play_online(std::optional<int> own_side);
  bool online_ready() const { return online_selection_screen_.ready(); }
  int own_pick() const { return online_selection_screen_.own_pick(); }
  void show_other_pick(int kind) { online_selection_screen_.show_other_pick(kind); }
  void show_input_delay(std::string words) { online_selection_screen_.show_input_delay(std::move(words)); }
  // A fight both machines begin from the same state: what the menus left behind (highlight, pointer,
  // keys, cues) is put back as at the start; the size and this player's volumes stay.
  void start_shared_fight(int first, int second, const MatchOptions& match = {});
  // A session's status and news over whatever the screen draws; the news stays until the player acts on
  // it (a fresh menu key or a click) or the session clears it.
  SessionLines& session_lines() { return session_lines_; }
  const SessionLines& session_lines() const { return session_lines_; }
  // The online fight's "Leave the match?" box, drawn over the fight while it is open.
  ConnectionOverlay& connection_overlay() { return connection_overlay_; }
  const ConnectionOverlay& connection_overlay() const { return connection_overlay_; }
  // The Online screen, which the session started from the menu tells what came of the player's asking.
  OnlineScreen& online_screen() { return online_screen_; }
  LeaveMatchBox& leave_box() { return leave_box_; }
  const LeaveMatchBox& leave_box() const { return leave_box_; }
  // The last frame again with what lies over it now (the session's lines, the box), when no tick is
  // coming to draw it: a stalled online fight, or one that is over.
  void repaint();

 private:
  Game(const Galleries& all_galleries, const GameServices& game_services, ScreenPictures pictures);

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
  // Where a screen's tick led: START builds the fight, any other screen is shown from the next tick.
  void change_screen(int next);
  // What lies over the frame on this machine only: the session's lines, the leave box and the mute's mark.
  void draw_over_frame();
  // The music that should play after this tick: the menus', the fight's while it runs, none after.
  void choose_music();
  // The fight's objects as the snapshot has them.
  void put_back_fight(const FightSnapshot& fight);
  // A tick training kept, shown again by its rewind: the fight, the dice and training's rules as they were
  // then; the input, the player's volumes, the pause and the ring stay as they are.
  void show_kept(const Snapshot& kept);
  // The pairing's objects around two fighters already built.
  void build_fight(std::shared_ptr<const Picture> hit_image);
  // Player one's fighter and the opponent, under `opponent`'s control, as the selection paired them.
  void make_pairing(Control opponent);
  // The arena's objects, the hit's flash and the second colours for the pairing just made.
  void ready_pairing();
  bool training_fight() const { return current == kTraining && training && training->fighting; }

  const Galleries& galleries;
  GameServices services_;
  TextRenderer text_;
  ScreenPictures pictures_;
  Canvas& window_;
  // The rules draw here; the drawing pass renders it onto window_.
  FrameRecord screen;
  TickLines lines_;
  FightObjects fight_objects_;
  // Training's last ticks, which its rewind walks back through.
  RewindRing rewind_ring_;
  SecondColours second_colours_;
  // The keys the player bound, by name, for the Controls page and the hint.
  ControlNames controls;
  ControlsHint hint_ = ControlsHint::BothPlayers;
  BoundKeys bound_keys_;
  ScreenKit kit_;
  MainMenuScreen main_menu_screen_;
  SettingsScreen settings_screen_;
  SelectionScreen selection_screen_;
  OnlineSelectionScreen online_selection_screen_;
  PauseScreen pause_screen_;
  FightScreen fight_screen_;
  ReplaysScreen replays_screen_;
  OnlineScreen online_screen_;
  TrainingScreen training_screen_;
  SessionLines session_lines_;
  LeaveMatchBox leave_box_;
  ConnectionOverlay connection_overlay_;
  Picture mute_mark_;
  bool mute_mark_shown_ = true;
};

}  // namespace brakmor
