#pragma once
#include <string>

#include "common/canvas.h"
#include "common/input.h"
#include "pads/pad_layout.h"
#include "platform/key_bindings.h"

namespace brakmor {

class Picture;

// What the main loop needs from the outside world: a window (or an offscreen stand-in), its drawing
// target, the frame limiter and the input of each tick. The real window and the runner implement it.
class Frontend {
 public:
  virtual ~Frontend() = default;
  // Opens the window; the canvas stays the window's drawing target for the whole run, resizes included.
  virtual Canvas& open_window(int width, int height) = 0;
  virtual void set_caption_and_icon(const std::string& caption, const Picture& icon) = 0;
  // Blocks until the next tick may start (at most 20 ticks per second).
  virtual void wait_frame() = 0;
  // Drains the queued events and returns the input as it stands after them.
  virtual Input drain() = 0;
  // How the next drains read the pads: as fighting keys or as menu keys.
  virtual void set_pad_mode(PadMode) {}
  virtual void present() = 0;
  virtual void resize(int width, int height) = 0;
  // Switches between the window and the whole display, as F11 does; nothing where there is no window.
  virtual void toggle_fullscreen() {}
  // The keyboard keys that drive the game's keys from the next drain on (the settings' Controls page).
  virtual void rebind(const KeyBindings&) {}
};

}  // namespace brakmor
