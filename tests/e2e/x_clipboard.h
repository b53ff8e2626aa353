#pragma once
#include <X11/Xlib.h>

#include <atomic>
#include <string>
#include <thread>

namespace brakmor::e2e {

// Holds a text on the X server's clipboard (the CLIPBOARD selection) for as long as it lives, as a
// program the player copied from would: it answers every request for the text as UTF-8 on a connection
// and thread of its own.
class XClipboard {
 public:
  XClipboard(const std::string& display, std::string text);
  ~XClipboard();
  XClipboard(const XClipboard&) = delete;
  XClipboard& operator=(const XClipboard&) = delete;

  // The selection is ours: the server took our claim.
  bool owned() const { return owned_; }
  // How many times a program asked for the text.
  int asked() const { return asked_; }

 private:
  void answer(const XSelectionRequestEvent& request);

  Display* display_ = nullptr;
  Window window_ = 0;
  std::string text_;
  bool owned_ = false;
  std::atomic<int> asked_{0};
  std::atomic<bool> stop_{false};
  std::thread answering_;
};

}  // namespace brakmor::e2e
