#pragma once
#include <optional>
#include <string>

#include "platform/frontend.h"

namespace brakmor::online {

// The window as an online game sees it. In the menus it is the window itself. In the fight the session
// decides when a tick runs and with which input: a tick fed here runs at once with that input, while
// this player's own events are drained from the window by the session, between ticks.
class RelayFrontend final : public Frontend {
 public:
  explicit RelayFrontend(Frontend& window) : window_(window) {}

  Canvas& open_window(int width, int height) override { return window_.open_window(width, height); }
  void set_caption_and_icon(const std::string& caption, const Picture& icon) override {
    window_.set_caption_and_icon(caption, icon);
  }
  void wait_frame() override {
    if (!fed_) window_.wait_frame();
  }
  Input drain() override {
    if (!fed_) return window_.drain();
    const Input input = *fed_;
    fed_.reset();
    return input;
  }
  void set_pad_mode(PadMode mode) override { window_.set_pad_mode(mode); }
  void present() override { window_.present(); }
  void resize(int width, int height) override { window_.resize(width, height); }
  void toggle_fullscreen() override { window_.toggle_fullscreen(); }

  // The next tick takes this input and does not wait.
  void feed(const Input& input) { fed_ = input; }
  // This player's own events, straight from the window.
  Input drain_own() { return window_.drain(); }

 private:
  Frontend& window_;
  std::optional<Input> fed_;
};

}  // namespace brakmor::online
