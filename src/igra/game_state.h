#pragma once
#include <array>
#include <optional>

#include "common/input.h"
#include "fight/match.h"
#include "igra/menu_input.h"
#include "igra/screen_states.h"
#include "sound/audio_settings.h"
#include "sound/sound_cues.h"

namespace brakmor {

// Screen codes, the values of `current`. There is no screen 3.
inline constexpr int kMainMenu = 0;
inline constexpr int kFightScreen = 1;
inline constexpr int kCharacterSelection = 2;
inline constexpr int kSettings = 4;
inline constexpr int kReplays = 7;
inline constexpr int kOnline = 8;
inline constexpr int kTraining = 9;

// Everything the game's own rules read and write from tick to tick, as plain values: a copy of it is a
// snapshot of the game outside the fight. Each screen's own part sits beside what they share.
struct GameState {
  int current = kMainMenu;
  int width = 0;
  int height = 0;
  SelectionState selection;
  SettingsState settings;
  bool running = true;
  bool onetime = false;
  // This tick's input, as it stood after the drain; the click guard of the next tick reads its button.
  Input input;
  // What this tick asks to be heard (and what the cues remember from tick to tick), the player's
  // volumes, and whether M was down at the last tick: M toggles the mute once per press.
  SoundCues sound_cues;
  AudioSettings audio;
  bool mute_key_held = false;
  PauseState pause;
  FightScreenState fight_screen;
  // The match's options, chosen on the selection, and the match under way.
  MatchState match;

  // Menus by keyboard and pad. The keys move a highlight over a screen's entries and act on it as a
  // click on that entry would.
  MenuCursor cursor;
  std::array<bool, kKeyCount> keys_before{};  // the keys as the previous tick saw them
  int pointer_x_before = 0;
  int pointer_y_before = 0;
  // The Replays screen's part, there only while it is shown: a run that never opens it keeps the
  // checksums it always had.
  std::optional<ReplaysState> replays;
  // The settings' Controls or Sound page, there only while one is shown: the same for the checksums.
  std::optional<SettingsPagesState> settings_pages;
  // The Online screen's part, there only while it is shown, as the Replays screen's.
  std::optional<OnlineMenuState> online;
  // Training's part, there only from its main-menu entry (or a start straight into it) until it is left.
  std::optional<TrainingScreenState> training;

  // This tick's input beside the previous tick's, as the menus read it.
  MenuInput menu_input() const { return {input, onetime, keys_before, pointer_x_before, pointer_y_before}; }
  bool is_II() const { return selection.is_II(); }
  bool is_sec_player() const { return selection.is_sec_player(); }
};

// The screens' parts are listed unprefixed, by their own fields' names.
template <typename Self, typename Visit>
requires StateOf<Self, GameState>
void for_each_field(Self& s, Visit&& v) {
  auto& [current, width, height, selection, settings, running, onetime, input, sound_cues, audio, mute_key_held, pause,
         fight_screen, match, cursor, keys_before, pointer_x_before, pointer_y_before, replays, settings_pages, online,
         training] = s;
  v("current", current);
  v("width", width);
  v("height", height);
  v("", selection);
  v("", settings);
  v("running", running);
  v("onetime", onetime);
  v("input", input);
  v("sound_cues", sound_cues);
  v("audio", audio);
  v("mute_key_held", mute_key_held);
  v("", pause);
  v("", fight_screen);
  // A match at its defaults is the plain fight and hashes as one: its fields count once it is in use.
  if (match.in_use()) v("match", match);
  v("", cursor);
  v("keys_before", keys_before);
  v("pointer_x_before", pointer_x_before);
  v("pointer_y_before", pointer_y_before);
  v("replays", replays);
  v("settings_pages", settings_pages);
  v("online", online);
  v("training", training);
}

}  // namespace brakmor
