#pragma once
#include <string>

#include "pads/pad_seats.h"
#include "platform/frontend.h"
#include "platform/sdl_handles.h"
#include "platform/surface_canvas.h"

namespace brakmor {

// No window and no frame limiter: the game draws into an offscreen surface of the window's size,
// and each tick's input is whatever was fed in before it. Used by the runner and the tests.
class OffscreenFrontend final : public Frontend {
 public:
  Canvas& open_window(int width, int height) override;
  void set_caption_and_icon(const std::string& caption, const Picture& icon) override;
  void wait_frame() override {}
  Input drain() override;
  void set_pad_mode(PadMode mode) override { pad_mode_ = mode; }
  void present() override { ++presented_; }
  void resize(int width, int height) override;
  void rebind(const KeyBindings& keys) override { keys_ = keys; }
  // Which keyboard key drives each game key: a script's keys by name are pressed through them.
  const KeyBindings& bindings() const { return keys_; }

  void feed(const Input& input) { next_ = input; }
  // From now on every drain also takes SDL's events for these pads and presses their keys.
  void attach_pads(PadSeats& pads) { pads_ = &pads; }
  SDL_Surface* target() const { return surface_.get(); }
  int presented() const { return presented_; }
  const std::string& caption() const { return caption_; }
  bool window_open() const { return surface_ != nullptr; }

 private:
  SurfacePtr surface_;
  SurfaceCanvas canvas_;
  Input next_;
  KeyBindings keys_;
  PadSeats* pads_ = nullptr;
  PadMode pad_mode_ = PadMode::Menu;
  int presented_ = 0;
  std::string caption_;
};

}  // namespace brakmor
