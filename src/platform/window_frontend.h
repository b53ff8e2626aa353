#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "igra/frontend.h"
#include "pads/pad_seats.h"
#include "platform/sdl_handles.h"
#include "platform/surface_canvas.h"

namespace brakmor {

// The real window: SDL video, events, keyboard, mouse and pads, and the 20-per-second limiter.
class WindowFrontend final : public Frontend {
 public:
  WindowFrontend() = default;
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

 private:
  void refresh_target();

  bool video_started_ = false;
  WindowPtr window_;
  SurfaceCanvas canvas_;
  std::uint64_t next_tick_ = 0;
  std::unique_ptr<PadSeats> pads_;
  PadMode pad_mode_ = PadMode::Menu;
};

}  // namespace brakmor
