#pragma once
#include <array>
#include <string>

#include "common/input.h"
#include "common/state_fields.h"
#include "roster/roster.h"
#include "training/training.h"

namespace brakmor {

// What each screen keeps from tick to tick, as plain values: parts of the game's state, so that a
// snapshot and its checksum hold them.

// Who plays against player one: the selection screen's arrows switch between the two.
enum class Opponent { Computer, SecondPlayer };

// The character selection: the pairing being chosen and the preview's frame.
struct SelectionState {
  Opponent opponent = Opponent::Computer;
  int frame_menu_1 = 0;
  int chousen_character_first = kRosterRak;
  int chousen_character_second = kRosterGlaid;
  int number_of_character = kRosterSize;

  bool is_II() const { return opponent == Opponent::Computer; }
  bool is_sec_player() const { return opponent == Opponent::SecondPlayer; }
};

// The settings: which of the window sizes is shown.
struct SettingsState {
  int turn_for_width_and_height = 0;
};

// The settings' second and third pages, Controls and Sound, while one of them is shown; the first,
// Display, is SettingsState's alone.
inline constexpr int kControlsSettingsPage = 1, kSoundSettingsPage = 2;
struct SettingsPagesState {
  int page = kControlsSettingsPage;
  int row = 0;             // the entry the keys point at, and on Controls the key being bound
  bool listening = false;  // Controls waits for the next key pressed, to bind it to `row`'s key
  int refused = 0;         // the key (by scancode) just refused for `row`'s, named on the page; 0: none
};

// The pause of a fight: no rule runs, the frame stays dimmed under a small menu.
struct PauseState {
  bool paused = false;
  bool showing_controls = false;                   // the pause's Controls page
  int pause_entry = 0;                             // one of the pause menu's entries
  std::array<bool, kSeatCount> waiting_for_pad{};  // paused because this seat's pad was unplugged

  void pause() {
    paused = true;
    showing_controls = false;
    pause_entry = 0;  // Resume
  }
  void resume() {
    paused = false;
    showing_controls = false;
    waiting_for_pad = {};
  }
};

// The fight screen's own count, for the controls shown at a fight's start.
struct FightScreenState {
  int fight_ticks = 0;  // ticks the fight has run
};

// The Replays screen, while it is shown: the highlighted row and the first row in view, the action
// the keys point at, a delete waiting for its confirmation, and the watching of a replay.
struct ReplaysState {
  int row = 0;
  int top = 0;
  int action = 0;  // Watch, Keep, Delete
  bool confirming_delete = false;
  bool watching = false;
  int speed = 2;  // an index into the speeds 1/4, 1/2, 1, 2, 4
  bool paused = false;
  int slow_count = 0;  // ticks shown since the replay last stepped, at the slow speeds
};

// The Online screen, while it is shown: its page, the Join page's address as typed, the one line that
// says why the last try failed, whether a join waits for its host, what the player asked for in this
// tick (which the online session outside the rules acts on), and the on-screen keypad's key the arrows
// point at.
enum class OnlinePage { Choice, Hosting, Join };
enum class OnlineAsk { Nothing, Host, Join, Cancel };
struct OnlineMenuState {
  OnlinePage page = OnlinePage::Choice;
  std::string address;
  std::string problem;
  bool connecting = false;
  OnlineAsk asked = OnlineAsk::Nothing;
  int keypad_key = 0;
};

// Training, from its main-menu entry until it is left: first the selection of player one's fighter and
// the dummy's, then the training fight under its own rules.
struct TrainingScreenState {
  bool fighting = false;  // the selection is done and the training fight runs
  TrainingState rules;
  // While the rewind key is held: how many ticks back from the newest kept tick the state shown is.
  int rewind = 0;
};

template <typename Self, typename Visit>
requires StateOf<Self, SelectionState>
void for_each_field(Self& s, Visit&& v) {
  auto& [opponent, frame_menu_1, chousen_character_first, chousen_character_second, number_of_character] = s;
  v("opponent", opponent);
  v("frame_menu_1", frame_menu_1);
  v("chousen_character_first", chousen_character_first);
  v("chousen_character_second", chousen_character_second);
  v("number_of_character", number_of_character);
}

template <typename Self, typename Visit>
requires StateOf<Self, SettingsState>
void for_each_field(Self& s, Visit&& v) {
  auto& [turn_for_width_and_height] = s;
  v("turn_for_width_and_height", turn_for_width_and_height);
}

template <typename Self, typename Visit>
requires StateOf<Self, PauseState>
void for_each_field(Self& s, Visit&& v) {
  auto& [paused, showing_controls, pause_entry, waiting_for_pad] = s;
  v("paused", paused);
  v("showing_controls", showing_controls);
  v("pause_entry", pause_entry);
  v("waiting_for_pad", waiting_for_pad);
}

template <typename Self, typename Visit>
requires StateOf<Self, FightScreenState>
void for_each_field(Self& s, Visit&& v) {
  auto& [fight_ticks] = s;
  v("fight_ticks", fight_ticks);
}

}  // namespace brakmor

namespace brakmor {

// Named under "settings_pages.", beside the first page's own field.
template <typename Self, typename Visit>
requires StateOf<Self, SettingsPagesState>
void for_each_field(Self& s, Visit&& v) {
  auto& [page, row, listening, refused] = s;
  v("settings_pages.page", page);
  v("settings_pages.row", row);
  v("settings_pages.listening", listening);
  v("settings_pages.refused", refused);
}

// Named under "replays.": the pause of a fight has a "paused" of its own.
template <typename Self, typename Visit>
requires StateOf<Self, ReplaysState>
void for_each_field(Self& s, Visit&& v) {
  auto& [row, top, action, confirming_delete, watching, speed, paused, slow_count] = s;
  v("replays.row", row);
  v("replays.top", top);
  v("replays.action", action);
  v("replays.confirming_delete", confirming_delete);
  v("replays.watching", watching);
  v("replays.speed", speed);
  v("replays.paused", paused);
  v("replays.slow_count", slow_count);
}

}  // namespace brakmor

namespace brakmor {

// Named under "online.".
template <typename Self, typename Visit>
requires StateOf<Self, OnlineMenuState>
void for_each_field(Self& s, Visit&& v) {
  auto& [page, address, problem, connecting, asked, keypad_key] = s;
  v("online.page", page);
  v("online.address", address);
  v("online.problem", problem);
  v("online.connecting", connecting);
  v("online.asked", asked);
  v("online.keypad_key", keypad_key);
}

// Named under "training.", as its rules' fields are.
template <typename Self, typename Visit>
requires StateOf<Self, TrainingScreenState>
void for_each_field(Self& s, Visit&& v) {
  auto& [fighting, rules, rewind] = s;
  v("training.fighting", fighting);
  v("", rules);
  // The rewind came later: a training that never rewinds hashes as it always did.
  if (rewind != 0) v("training.rewind", rewind);
}

}  // namespace brakmor
