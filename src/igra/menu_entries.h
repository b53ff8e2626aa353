#pragma once

namespace brakmor {

// The entries the keys move over on each screen, in the order Down steps through them; the names are
// what the runner's trace shows for the highlight.
inline constexpr const char* kMainMenuEntries[] = {"Begin the fight", "Settings", "Exit"};
inline constexpr const char* kSelectionEntries[] = {"player one", "opponent", "opponent type", "START"};
inline constexpr const char* kSettingsEntries[] = {"resolution", "Apply", "Back"};
inline constexpr const char* kPauseEntries[] = {"Resume", "Controls", "Fullscreen", "Volume", "Quit to main menu"};
inline constexpr const char* kControlsPage = "Controls page";

inline constexpr int kSelectionFirst = 0, kSelectionSecond = 1, kSelectionToggle = 2, kSelectionStart = 3;
inline constexpr int kSettingsResolution = 0, kSettingsApply = 1, kSettingsBack = 2;
inline constexpr int kPauseResume = 0, kPauseControls = 1, kPauseFullscreen = 2, kPauseVolume = 3, kPauseQuit = 4;

template <typename T, int N>
constexpr int entry_count(const T (&)[N]) {
  return N;
}

}  // namespace brakmor
