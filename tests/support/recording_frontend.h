/*
 * Replaces the window with plain members: the test sets `next`, which every drain() returns until
 * it is changed, and reads back what the other calls recorded. Waiting for a frame returns at
 * once.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/frontend.h"
#include "recording_canvas.h"

namespace brakmor::test {

// A frontend whose drawing target records every draw, and whose input is fed by the test.
class RecordingFrontend final : public Frontend {
 public:
  Canvas& open_window(int width, int height) override {
    // Assignment empties both logs but keeps the same object, so the reference returned here still
    // holds after resize().
    canvas = RecordingCanvas(width, height);
    opened = true;
    return canvas;
  }
  void set_caption_and_icon(const std::string& text, const Picture&) override { caption = text; }
  void wait_frame() override {}
  Input drain() override { return next; }
  void present() override { ++presented; }
  void resize(int width, int height) override {
    canvas = RecordingCanvas(width, height);
    // The opening size is not listed.
    sizes.emplace_back(width, height);
  }
  void toggle_fullscreen() override { ++fullscreen_switches; }

  RecordingCanvas canvas;
  Input next;
  bool opened = false;
  int presented = 0;
  int fullscreen_switches = 0;
  std::string caption;
  std::vector<std::pair<int, int>> sizes;
};

}  // namespace brakmor::test
