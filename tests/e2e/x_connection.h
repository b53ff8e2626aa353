#pragma once
#include <X11/Xlib.h>

#include <string>

namespace brakmor::e2e {

// Our own client connection to the test's X server. While it is open, an X error (a window that
// vanished under us, say) is recorded instead of ending the whole test program.
class XConnection {
 public:
  explicit XConnection(const std::string& display);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* get() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }
  Atom atom(const char* name) const;
  // Waits for the server to handle every request so far; returns the first X error code since the
  // last call (Success when none).
  int sync_errors();

 private:
  Display* display_ = nullptr;
  XErrorHandler previous_handler_ = nullptr;
};

}  // namespace brakmor::e2e
