#pragma once
#include <string>

namespace brakmor {

// Whether a window can tell the player why the game stopped: a display is named and the video driver
// asked for is not one without a screen (dummy, offscreen). A run without a display, the runner's or a
// test's, never waits on a box that nobody could close.
bool error_box_possible();

// Shows `message` in a box of its own titled `title`, and waits until the player closes it (OK, Return
// or Escape); does nothing when no box is possible or none can be opened. For a player who started the
// game from a desktop launcher, who never sees standard error.
void show_error_box(const std::string& title, const std::string& message);

}  // namespace brakmor
