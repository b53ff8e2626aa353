/*
 * Claims the X clipboard for a fixed text and serves it to other clients. The constructor does the
 * Xlib setup, then starts a thread that alone uses the connection until the destructor joins it.
 * The server keeps no copy of the text, so a paste works only while that thread runs.
 */
#include "x_clipboard.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <stdexcept>

namespace brakmor::e2e {

XClipboard::XClipboard(const std::string& display, std::string text) : text_(std::move(text)) {
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot reach the X display " + display);
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
  XSetSelectionOwner(display_, clipboard, window_, CurrentTime);
  // XSetSelectionOwner returns no verdict, so ask the server who holds the selection.
  owned_ = XGetSelectionOwner(display_, clipboard) == window_;
  XFlush(display_);
  answering_ = std::thread([this] {
    const int fd = ConnectionNumber(display_);
    while (!stop_) {
      // Drain Xlib's own queue first: poll sees only the socket, not events already read from it.
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionRequest) answer(event.xselectionrequest);
      }
      // The 50 ms limit lets the loop notice stop_ when no event arrives.
      pollfd wait{fd, POLLIN, 0};
      ::poll(&wait, 1, 50);
    }
  });
}

XClipboard::~XClipboard() {
  stop_ = true;
  answering_.join();
  XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

// The text for UTF8_STRING or STRING; the list of both for TARGETS; anything else is refused.
void XClipboard::answer(const XSelectionRequestEvent& request) {
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  const Atom targets = XInternAtom(display_, "TARGETS", False);
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = request.display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Older clients may send None as the property; the target's name then serves instead.
  reply.property = request.property == None ? request.target : request.property;
  if (request.target == utf8 || request.target == XA_STRING) {
    XChangeProperty(display_, request.requestor, reply.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
    ++asked_;
  } else if (request.target == targets) {
    const Atom offered[] = {targets, utf8, XA_STRING};
    // Format 32 takes an array of longs, which Atom matches, and counts items, not bytes.
    XChangeProperty(display_, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 3);
  } else {
    reply.property = None;
  }
  // Sent after the property is written, because the requestor reads it on this event.
  XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display_);
}

}  // namespace brakmor::e2e
