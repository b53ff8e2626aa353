#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "frame.h"
#include "x_connection.h"

namespace brakmor::e2e {

// Looks through every window on the server for one whose WM_NAME or _NET_WM_NAME is `title`,
// waiting up to `limit` for it to appear.
std::optional<Window> find_window_titled(XConnection& x, const std::string& title, std::chrono::milliseconds limit);

// The same for the window of one process among several with that title (told apart by _NET_WM_PID).
std::optional<Window> find_window_of(XConnection& x, pid_t pid, const std::string& title,
                                     std::chrono::milliseconds limit);
// The title properties as the window carries them (nullopt when it has none).
std::optional<std::string> wm_name(XConnection& x, Window w);
std::optional<std::string> net_wm_name(XConnection& x, Window w);
// The process id the window's owner announced in _NET_WM_PID.
std::optional<pid_t> net_wm_pid(XConnection& x, Window w);

struct Size {
  int width;
  int height;
};
Size window_size(XConnection& x, Window w);
// Where the window's top-left corner lies on the screen, and the screen's own size.
struct Position {
  int x, y;
};
Position window_position(XConnection& x, Window w);
Size screen_size(XConnection& x);

// The window's pixels as the X server holds them.
Frame grab(XConnection& x, Window w);
// Only the part of them `width` x `height` from (left, top): a quicker look, for a picture that shows
// only briefly.
Frame grab(XConnection& x, Window w, int left, int top, int width, int height);

// Gives `w` the keyboard focus (there is no window manager to do it) and returns the window that
// holds the focus afterwards, as the server reports it.
Window focus_on(XConnection& x, Window w);

// What a window manager sends when the user closes a window: a WM_DELETE_WINDOW ClientMessage.
void request_close(XConnection& x, Window w);

}  // namespace brakmor::e2e
