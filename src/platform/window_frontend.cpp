#include "platform/window_frontend.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

#include "common/tick.h"
#include "platform/picture.h"

namespace brakmor {

namespace {

// The same format as the runner's offscreen picture: 32 bits without alpha.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_RGB888;

bool switches_fullscreen(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  const SDL_Scancode s = key.keysym.scancode;
  const bool enter = s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER;
  return s == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

// A paste takes this much of the clipboard at most: an address is far shorter.
constexpr std::size_t kMostPasted = 256;

// Ctrl+V (or the Command key's V elsewhere), not a key held down and repeating.
bool pastes(const SDL_KeyboardEvent& key) {
  return !key.repeat && key.keysym.sym == SDLK_v && (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
}

// What the clipboard holds as text, cut to kMostPasted bytes; nothing when it holds none.
std::string clipboard_text() {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string pasted(text);
  SDL_free(text);
  if (pasted.size() > kMostPasted) pasted.resize(kMostPasted);
  return pasted;
}

}  // namespace

WindowFrontend::WindowFrontend(KeyBindings keys, bool fullscreen, std::function<void(bool)> on_fullscreen)
    : keys_(keys), fullscreen_(fullscreen), on_fullscreen_(std::move(on_fullscreen)) {}

WindowFrontend::~WindowFrontend() {
  pads_.reset();
  presenter_.reset();
  window_.reset();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Canvas& WindowFrontend::open_window(int width, int height) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* x_display = SDL_getenv("DISPLAY");
  const char* wayland_display = SDL_getenv("WAYLAND_DISPLAY");
  if (!asked && !x_display && !wayland_display)
    throw std::runtime_error("no display to open the game's window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
  // With only an X display named, go straight to it rather than have Wayland complain on the way.
  if (!asked && !wayland_display) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("no display to open the game's window on: ") + SDL_GetError());
  video_started_ = true;
  // When no display answers, SDL quietly falls back to drawing nowhere: a game nobody can see would run
  // on for ever. Only a driver without a screen that was asked for by name is taken.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && !(asked && std::string(asked).find(driver) != std::string::npos))
    throw std::runtime_error(std::string("no display to open the game's window on: cannot reach ") +
                             (wayland_display ? wayland_display : x_display));

  // The drivers without a screen make up a display size: there is nothing to fit.
  fit_display_ = driver != "offscreen" && driver != "dummy";
  make_game_picture(width, height);
  const Area place = windowed_place();
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow("", place.x, place.y, place.w, place.h, flags));
  if (!window_) throw std::runtime_error(std::string("cannot open the game's window: ") + SDL_GetError());
  presenter_ = std::make_unique<ScaledPresenter>(window_.get());
  // Pads already plugged in are announced as arrivals in the first drain.
  pads_ = std::make_unique<PadSeats>(std::cerr);
  return canvas_;
}

void WindowFrontend::set_caption_and_icon(const std::string& caption, const Picture& icon) {
  SDL_SetWindowTitle(window_.get(), caption.c_str());
  SDL_SetWindowIcon(window_.get(), icon.surface());
  next_tick_ = SDL_GetTicks64();
}

void WindowFrontend::wait_frame() {
  const std::uint64_t now = SDL_GetTicks64();
  if (now < next_tick_) SDL_Delay(static_cast<Uint32>(next_tick_ - now));
  // A slow tick is not made up: the next one waits a full tick from this start.
  next_tick_ = std::max(now, next_tick_) + kTickMilliseconds;
}

Input WindowFrontend::drain() {
  Input input;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) input.close_requested = true;
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) input.button_pressed = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focus_lost = true;
    pads_->handle(event, input);
    if (event.type == SDL_KEYDOWN && switches_fullscreen(event.key)) {
      toggle_fullscreen();
      continue;  // Alt+Enter is the window's, not a Return for the menus
    }
    // A key pressed and let go within one drain still counts for this tick.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      keys_.press(event.key.keysym.scancode, input.key_pressed);
      if (input.scancode_pressed == 0) input.scancode_pressed = event.key.keysym.scancode;
    }
    // Text for a field: what SDL's text input made of the keys, Backspace (repeating while held), a paste.
    if (event.type == SDL_TEXTINPUT && input.typed.size() < kMostPasted) input.typed += event.text.text;
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) ++input.erased;
    if (event.type == SDL_KEYDOWN && pastes(event.key)) input.typed += clipboard_text();
  }
  const Uint32 buttons = SDL_GetMouseState(&input.pointer_x, &input.pointer_y);
  input.button_held = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(window_.get(), &window_w, &window_h);
  to_game(ScaledPresenter::shown_in(*picture_, window_w, window_h), picture_->w, picture_->h, input.pointer_x,
          input.pointer_y);
  const Uint8* keyboard = SDL_GetKeyboardState(nullptr);
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    const SDL_Scancode s = keys_.scancode(static_cast<Key>(k));
    input.keys[k] = s != SDL_SCANCODE_UNKNOWN && keyboard[s] != 0;
  }
  // The number pad's Enter chooses as Return does; with Alt held, Enter is the fullscreen switch's.
  if (keyboard[SDL_SCANCODE_KP_ENTER]) input.keys[static_cast<std::size_t>(Key::Return)] = true;
  if ((SDL_GetModState() & KMOD_ALT) != 0) input.keys[static_cast<std::size_t>(Key::Return)] = false;
  pads_->fill(input, pad_mode_);
  return input;
}

void WindowFrontend::present() { presenter_->present(*picture_); }

void WindowFrontend::resize(int width, int height) {
  // Apply is acted on every tick it is held: the same size again keeps this tick's picture.
  if (width != picture_->w || height != picture_->h) make_game_picture(width, height);
  if (fullscreen_) return;  // the display stays covered; only the picture in it changes
  place_window();
}

void WindowFrontend::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Back from the whole display, the window takes the game's size again (without a window manager,
  // nobody else would give it back).
  if (!fullscreen_) place_window();
  if (on_fullscreen_) on_fullscreen_(fullscreen_);
}

void WindowFrontend::make_game_picture(int width, int height) {
  picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPictureFormat));
  if (!picture_) throw std::runtime_error(std::string("cannot make the game's picture: ") + SDL_GetError());
  SDL_FillRect(picture_.get(), nullptr, 0);
  canvas_.retarget(picture_.get());
}

Area WindowFrontend::windowed_place() const {
  const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_.get()), 0) : 0;
  SDL_Rect usable{};
  if (!fit_display_ || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), picture_->w,
            picture_->h};
  Area place = fit_within(picture_->w, picture_->h, usable.w, usable.h);
  place.x = usable.x + (usable.w - place.w) / 2;
  place.y = usable.y + (usable.h - place.h) / 2;
  return place;
}

void WindowFrontend::place_window() {
  const Area place = windowed_place();
  SDL_SetWindowSize(window_.get(), place.w, place.h);
  SDL_SetWindowPosition(window_.get(), place.x, place.y);
}

}  // namespace brakmor
