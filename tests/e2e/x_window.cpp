/*
 * Finds windows by walking the server's tree, reads their properties, geometry and pixels, and
 * sends them focus and close requests. Many failures reach the client only as later X errors, so
 * the functions that depend on a request call sync_errors on the shared XConnection, which also
 * clears the record for the next check. The two finders poll until a deadline and return nullopt,
 * while window_size, window_position, grab, focus_on and request_close throw.
 */
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "wait.h"

namespace brakmor::e2e {

namespace {

struct XFreeDeleter {
  void operator()(void* p) const {
    if (p) XFree(p);
  }
};
// XDestroyImage releases the pixel data along with the XImage structure, so the image needs this
// deleter and not XFree.
struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// A property's bytes (8-bit formats) or longs (32-bit formats), nullopt when the window lacks it.
std::optional<std::vector<unsigned char>> property(XConnection& x, Window w, Atom name, Atom type, int& format) {
  Atom actual_type = None;
  unsigned long count = 0, remaining = 0;
  unsigned char* raw = nullptr;
  // The length counts four-byte units, so at most 4096 bytes of the value come back.
  const int status =
      XGetWindowProperty(x.get(), w, name, 0, 1024, False, type, &actual_type, &format, &count, &remaining, &raw);
  std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
  if (status != Success || actual_type == None || !data) return std::nullopt;
  // Xlib hands out 32-bit items as an array of C long, so where long has 8 bytes, three items take
  // 24 bytes and not 12.
  const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
  return std::vector<unsigned char>(data.get(), data.get() + count * unit);
}

std::optional<std::string> text_property(XConnection& x, Window w, Atom name, Atom type) {
  int format = 0;
  const auto bytes = property(x, w, name, type, format);
  if (!bytes || format != 8) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<Window> search(XConnection& x, Window w, const std::string& title) {
  // A window without the property gives nullopt, which compares unequal to any string, so an
  // untitled window does not match even an empty title. The window itself is tested before its
  // children, which makes the outermost match win.
  if (wm_name(x, w) == title || net_wm_name(x, w) == title) return w;
  Window root = 0, parent = 0, *children_raw = nullptr;
  unsigned int count = 0;
  // A failed query gives up this branch only, and the caller's loop goes on with the siblings.
  if (!XQueryTree(x.get(), w, &root, &parent, &children_raw, &count)) return std::nullopt;
  std::unique_ptr<Window, XFreeDeleter> children(children_raw);
  for (unsigned int i = 0; i < count; ++i)
    if (auto found = search(x, children.get()[i], title)) return found;
  return std::nullopt;
}

std::optional<Window> search_of(XConnection& x, Window w, pid_t pid, const std::string& title) {
  // Title and process id must match on the same window. One with the right title but no
  // _NET_WM_PID is passed over, and the search goes on into its children.
  if ((wm_name(x, w) == title || net_wm_name(x, w) == title) && net_wm_pid(x, w) == pid) return w;
  Window root = 0, parent = 0, *children_raw = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(x.get(), w, &root, &parent, &children_raw, &count)) return std::nullopt;
  std::unique_ptr<Window, XFreeDeleter> children(children_raw);
  for (unsigned int i = 0; i < count; ++i)
    if (auto found = search_of(x, children.get()[i], pid, title)) return found;
  return std::nullopt;
}

// Moves the masked bits down to bit 0 and keeps eight of them: pixel 0x123456 with mask 0xFF00
// gives 0x3400, shifted by 8 to 0x34.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
  // A zero mask has as many trailing zeros as it has bits, and shifting by the full width is
  // undefined.
  if (mask == 0) return 0;
  return static_cast<std::uint32_t>((pixel & mask) >> std::countr_zero(mask)) & 0xFF;
}

}  // namespace

std::optional<std::string> wm_name(XConnection& x, Window w) {
  return text_property(x, w, XA_WM_NAME, AnyPropertyType);
}

std::optional<std::string> net_wm_name(XConnection& x, Window w) {
  return text_property(x, w, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"));
}

std::optional<pid_t> net_wm_pid(XConnection& x, Window w) {
  int format = 0;
  const auto bytes = property(x, w, x.atom("_NET_WM_PID"), XA_CARDINAL, format);
  // A property of a type other than the one asked for comes back with its real format but no
  // items, so the size check is what prevents reading a long from an empty vector.
  if (!bytes || format != 32 || bytes->size() < sizeof(long)) return std::nullopt;
  return static_cast<pid_t>(*reinterpret_cast<const long*>(bytes->data()));
}

std::optional<Window> find_window_titled(XConnection& x, const std::string& title, std::chrono::milliseconds limit) {
  // The deadline is tested only after a pass, so the tree is searched once even with a limit of
  // zero.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    std::optional<Window> found = search(x, x.root(), title);
    // A window that vanished while we walked the tree raises an error; the next pass starts afresh.
    if (x.sync_errors() != Success) found.reset();
    if (found || std::chrono::steady_clock::now() >= deadline) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::optional<Window> find_window_of(XConnection& x, pid_t pid, const std::string& title,
                                     std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    std::optional<Window> found = search_of(x, x.root(), pid, title);
    if (x.sync_errors() != Success) found.reset();
    if (found || std::chrono::steady_clock::now() >= deadline) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

Size window_size(XConnection& x, Window w) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(x.get(), w, &attributes) || x.sync_errors() != Success)
    throw std::runtime_error("cannot read the window's attributes");
  return {attributes.width, attributes.height};
}

Position window_position(XConnection& x, Window w) {
  int left = 0, top = 0;
  Window child = 0;
  // Translating the window's own (0, 0) into root coordinates gives its place on the screen even
  // when it is nested inside another window.
  XTranslateCoordinates(x.get(), w, DefaultRootWindow(x.get()), 0, 0, &left, &top, &child);
  if (x.sync_errors() != Success) throw std::runtime_error("cannot read the window's position");
  return {left, top};
}

Size screen_size(XConnection& x) {
  return {DisplayWidth(x.get(), DefaultScreen(x.get())), DisplayHeight(x.get(), DefaultScreen(x.get()))};
}

Frame grab(XConnection& x, Window w) {
  const Size size = window_size(x, w);
  return grab(x, w, 0, 0, size.width, size.height);
}

Frame grab(XConnection& x, Window w, int left, int top, int width, int height) {
  // The server refuses a window that is not viewable and a rectangle that reaches off the screen
  // or past the window's border; the check below turns that into an exception.
  std::unique_ptr<XImage, ImageDeleter> image(XGetImage(x.get(), w, left, top, static_cast<unsigned>(width),
                                                        static_cast<unsigned>(height), AllPlanes, ZPixmap));
  if (x.sync_errors() != Success || !image) throw std::runtime_error("cannot read the window's pixels");
  Frame frame{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int col = 0; col < width; ++col) {
      const unsigned long p = XGetPixel(image.get(), col, y);
      // Pixels are stored row by row as 0xRRGGBB: in a frame 10 wide, column 2 of row 1 is index
      // 12, and red 0x12, green 0x34, blue 0x56 become 0x123456.
      frame.pixels[static_cast<std::size_t>(y) * width + col] =
          channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
    }
  }
  return frame;
}

Window focus_on(XConnection& x, Window w) {
  // A window found by its process may not be shown yet on a busy machine, and X refuses the focus to a
  // window that is not viewable: wait until it is, then ask.
  const Waited given = wait_until("the window to be viewable and take the focus", std::chrono::seconds(60), [&] {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.get(), w, &attributes) || x.sync_errors() != Success) return Look{false, "no window"};
    if (attributes.map_state != IsViewable) return Look{false, "not viewable"};
    XSetInputFocus(x.get(), w, RevertToParent, CurrentTime);
    // The window can be unmapped between the check above and the focus request, so the request's
    // own error has to be looked at too.
    if (x.sync_errors() != Success) return Look{false, "viewable, but the focus was refused"};
    return Look{true, "focused"};
  });
  if (!given) throw std::runtime_error("cannot give the window the focus: " + given.report);
  Window focused = None;
  int revert = 0;
  XGetInputFocus(x.get(), &focused, &revert);
  return focused;
}

void request_close(XConnection& x, Window w) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = x.atom("WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(x.atom("WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client selected.
  XSendEvent(x.get(), w, False, NoEventMask, &event);
  if (x.sync_errors() != Success) throw std::runtime_error("cannot send the close request");
}

}  // namespace brakmor::e2e
