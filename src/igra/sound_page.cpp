/*
 * Turns one tick's mouse and key input into changes of the game's audio settings, and draws the
 * rows from those same settings. update takes the mouse first and then the keys, and both change
 * values through step and toggle_mute. Its true result means the player is leaving, which
 * page_tick answers by going back to the Display page. The picked row is kept in the game's
 * settings_pages, which must hold a value whenever update runs.
 */
#include "igra/sound_page.h"

#include <algorithm>

namespace brakmor {

namespace {

constexpr const char* kRowNames[] = {"Master", "Music", "Effects", "Mute", "Back"};
// These index kRowNames, and the volumes must stay first, since row <= kEffects is the test for a
// volume row.
constexpr int kMaster = 0, kMusic = 1, kEffects = 2, kMute = 3, kBack = 4;
constexpr int kRowCount = static_cast<int>(std::size(kRowNames));
constexpr int kVolumeStep = 10;

// Each row's name at the left; a volume's - and + beside its value, a click on either steps it.
constexpr int kNameLeft = 100, kRowRight = 760;
constexpr int kFirstTop = 220, kRowStep = 80;
constexpr int kMinusLeft = 400, kValueLeft = 470, kPlusLeft = 650, kSignWidth = 60;
constexpr int kBackTop = 560;

// Mute, row 3, starts at 220 + 80 * 3 = 460; Back stands apart at 560.
int top_of(int row) { return row == kBack ? kBackTop : kFirstTop + kRowStep * row; }

int& volume(AudioSettings& audio, int row) {
  if (row == kMusic) return audio.music;
  if (row == kEffects) return audio.effects;
  return audio.master;
}

}  // namespace

std::vector<std::string> SoundPage::entry_names() { return {std::begin(kRowNames), std::end(kRowNames)}; }

std::string SoundPage::highlighted_entry() const {
  return game_.cursor.keys_place_arrow ? kRowNames[game_.settings_pages->row] : "";
}

bool SoundPage::update(const MenuInput& in) {
  SettingsPagesState& p = *game_.settings_pages;
  // The mouse: - and + on a volume's row, the mute's row and Back anywhere along them.
  for (int row = 0; row < kRowCount; ++row) {
    const int top = top_of(row), bottom = top + kRowStep;
    if (row <= kEffects) {
      if (in.clicked_guarded(kMinusLeft, kMinusLeft + kSignWidth, top, bottom)) step(row, -kVolumeStep);
      if (in.clicked_guarded(kPlusLeft, kPlusLeft + kSignWidth, top, bottom)) step(row, kVolumeStep);
    } else if (in.clicked_guarded(kNameLeft, kRowRight, top, bottom)) {
      // Returns before the keys are read, so none of them changes a setting in the tick that
      // leaves.
      if (row == kBack) return true;
      toggle_mute();
    }
  }
  // The keys: Up/Down pick a row, Left/Right change it, Return acts on the mute and Back.
  MenuCursor& cursor = game_.cursor;
  // The row moves first, so Left or Right in the same tick acts on the newly picked row.
  cursor.step(p.row, kRowCount, in);
  const bool left = in.fresh(Key::Left), right = in.fresh(Key::Right), choose = in.choose();
  if (left || right || choose) cursor.keys_place_arrow = true;
  if (p.row <= kEffects) {
    if (left) step(p.row, -kVolumeStep);
    if (right) step(p.row, kVolumeStep);
  }
  // One test for all three keys, so two pressed together toggle once, not there and back.
  if (p.row == kMute && (left || right || choose)) toggle_mute();
  if (in.fresh(Key::Escape) || (p.row == kBack && choose)) {
    game_.sound_cues.start("menu_click");
    return true;
  }
  return false;
}

void SoundPage::step(int row, int by) {
  AudioSettings& audio = game_.audio;
  int& v = volume(audio, row);
  // Stepping 95 up gives 100, and the next step down gives 90.
  v = std::clamp(v + by, 0, 100);
  if (by > 0) audio.muted = false;
  // The click is heard at the new level.
  game_.sound_cues.start("menu_click");
}

void SoundPage::toggle_mute() {
  game_.audio.muted = !game_.audio.muted;
  game_.sound_cues.start("menu_click");
}

void SoundPage::draw() const {
  // A copy, because volume hands out a writable reference.
  AudioSettings audio = game_.audio;
  for (int row = 0; row < kRowCount; ++row) {
    const int top = top_of(row);
    kit_.screen.draw(kit_.words(kRowNames[row]), kNameLeft, top);
    if (row <= kEffects) {
      kit_.screen.draw(kit_.words("-"), kMinusLeft + 20, top);
      kit_.screen.draw(kit_.words(std::to_string(volume(audio, row)) + " %"), kValueLeft, top);
      kit_.screen.draw(kit_.words("+"), kPlusLeft + 15, top);
    } else if (row == kMute) {
      kit_.screen.draw(kit_.words(audio.muted ? "on" : "off"), kValueLeft, top);
    }
  }
  if (game_.cursor.keys_place_arrow)
    kit_.screen.draw(kit_.pictures.choise_arrow, kNameLeft - 50, top_of(game_.settings_pages->row) + 10);
}

}  // namespace brakmor
