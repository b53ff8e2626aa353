#pragma once
#include <array>

#include "common/input.h"
#include "fighter/fighter_state.h"
#include "igra/menu_input.h"
#include "sound/audio_settings.h"
#include "sound/sound_cues.h"

namespace brakmor {

// Screen codes, the values of `current`. There is no screen 3.
inline constexpr int kMainMenu = 0;
inline constexpr int kFightScreen = 1;
inline constexpr int kCharacterSelection = 2;
inline constexpr int kSettings = 4;

// Who plays against player one: the selection screen's arrows switch between the two.
enum class Opponent { Computer, SecondPlayer };

// Everything the game's own rules read and write from tick to tick, as plain values: a copy of it is a
// snapshot of the game outside the fight.
struct GameState {
  int current = kMainMenu;
  int width = 0;
  int height = 0;
  Opponent opponent = Opponent::Computer;
  int frame_menu_1 = 0;
  int chousen_character_first = kRosterRak;
  int chousen_character_second = kRosterGlaid;
  int number_of_character = kRosterSize;
  int turn_for_width_and_height = 0;
  bool running = true;
  bool onetime = false;
  // This tick's input, as it stood after the drain; the click guard of the next tick reads its button.
  Input input;
  // What this tick asks to be heard (and what the cues remember from tick to tick), the player's
  // volumes, and whether M was down at the last tick: M toggles the mute once per press.
  SoundCues sound_cues;
  AudioSettings audio;
  bool mute_key_held = false;

  // Menus by keyboard and pad. The keys move a highlight over a screen's entries and act on it as a
  // click on that entry would.
  MenuCursor cursor;
  std::array<bool, kKeyCount> keys_before{};  // the keys as the previous tick saw them
  int pointer_x_before = 0;
  int pointer_y_before = 0;

  // The pause of a fight: no rule runs, the frame stays dimmed under a small menu.
  bool paused = false;
  bool showing_controls = false;                   // the pause's Controls page
  int pause_entry = 0;                             // one of the pause menu's entries
  std::array<bool, kSeatCount> waiting_for_pad{};  // paused because this seat's pad was unplugged
  int fight_ticks = 0;                             // ticks the fight has run, for the controls shown at its start

  // This tick's input beside the previous tick's, as the menus read it.
  MenuInput menu_input() const { return {input, onetime, keys_before, pointer_x_before, pointer_y_before}; }
  bool is_II() const { return opponent == Opponent::Computer; }
  bool is_sec_player() const { return opponent == Opponent::SecondPlayer; }
};

template <typename Self, typename Visit>
requires StateOf<Self, GameState>
void for_each_field(Self& s, Visit&& v) {
  auto& [current, width, height, opponent, frame_menu_1, chousen_character_first, chousen_character_second,
         number_of_character, turn_for_width_and_height, running, onetime, input, sound_cues, audio, mute_key_held,
         cursor, keys_before, pointer_x_before, pointer_y_before, paused, showing_controls, pause_entry,
         waiting_for_pad, fight_ticks] = s;
  v("current", current);
  v("width", width);
  v("height", height);
  v("opponent", opponent);
  v("frame_menu_1", frame_menu_1);
  v("chousen_character_first", chousen_character_first);
  v("chousen_character_second", chousen_character_second);
  v("number_of_character", number_of_character);
  v("turn_for_width_and_height", turn_for_width_and_height);
  v("running", running);
  v("onetime", onetime);
  v("input", input);
  v("sound_cues", sound_cues);
  v("audio", audio);
  v("mute_key_held", mute_key_held);
  v("paused", paused);
  v("showing_controls", showing_controls);
  v("pause_entry", pause_entry);
  v("waiting_for_pad", waiting_for_pad);
  v("fight_ticks", fight_ticks);
  v("", cursor);
  v("keys_before", keys_before);
  v("pointer_x_before", pointer_x_before);
  v("pointer_y_before", pointer_y_before);
}

}  // namespace brakmor
