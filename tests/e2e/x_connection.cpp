/*
 * Opens a client connection and installs an error handler that keeps the first error code in a
 * process-wide variable, which sync_errors hands out and clears.
 */
#include "x_connection.h"

#include <stdexcept>

namespace brakmor::e2e {

namespace {

int first_error = Success;

int record_error(Display*, XErrorEvent* event) {
  if (first_error == Success) first_error = event->error_code;
  return 0;
}

}  // namespace

XConnection::XConnection(const std::string& display) {
  display_ = XOpenDisplay(display.c_str());
  if (!display_) throw std::runtime_error("cannot connect to the X server at " + display);
  previous_handler_ = XSetErrorHandler(record_error);
}

XConnection::~XConnection() {
  XSetErrorHandler(previous_handler_);
  XCloseDisplay(display_);
}

Atom XConnection::atom(const char* name) const { return XInternAtom(display_, name, False); }

int XConnection::sync_errors() {
  // Xlib buffers requests and their errors arrive later, so this round trip must precede reading
  // first_error.
  XSync(display_, False);
  const int error = first_error;
  first_error = Success;
  return error;
}

}  // namespace brakmor::e2e
