#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pads/pad_seats.h"
#include "platform/frontend.h"
#include "platform/key_bindings.h"
#include "platform/letterbox.h"
#include "platform/scaled_presenter.h"
#include "platform/sdl_handles.h"
#include "platform/surface_canvas.h"

namespace brakmor {

// The real window: SDL video, events, keyboard, mouse and pads, and the 20-per-second limiter.
// The game draws at its own size on a picture of its own; each frame reaches the window scaled to fill it
// with the aspect kept (ScaledPresenter). F11 and Alt+Enter switch between the window and the whole display.
class WindowFrontend final : public Frontend {
 public:
  // `keys` says which keyboard key drives each game key; `fullscreen` is how the window starts;
  // `on_fullscreen` hears of every switch the player makes.
  explicit WindowFrontend(KeyBindings keys = {}, bool fullscreen = false, std::function<void(bool)> on_fullscreen = {});
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  Canvas& open_window(int width, int height) override;
  void set_caption_and_icon(const std::string& caption, const Picture& icon) override;
  void wait_frame() override;
  Input drain() override;
  void set_pad_mode(PadMode mode) override { pad_mode_ = mode; }
  void present() override;
  void resize(int width, int height) override;

  void toggle_fullscreen() override;
  void rebind(const KeyBindings& keys) override { keys_ = keys; }

 private:
  void make_game_picture(int width, int height);
  // The window at the game's size where that fits the display's usable area, scaled down where it does
  // not, centred in that area.
  Area windowed_place() const;
  void place_window();

  KeyBindings keys_;
  bool fullscreen_;
  std::function<void(bool)> on_fullscreen_;
  bool video_started_ = false;
  bool fit_display_ = true;
  WindowPtr window_;
  std::unique_ptr<ScaledPresenter> presenter_;
  SurfacePtr picture_;
  SurfaceCanvas canvas_;
  std::uint64_t next_tick_ = 0;
  std::unique_ptr<PadSeats> pads_;
  PadMode pad_mode_ = PadMode::Menu;
};

}  // namespace brakmor
