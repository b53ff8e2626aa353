#include "platform/window_frontend.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

#include "common/tick.h"
#include "platform/picture.h"

namespace brakmor {

namespace {

constexpr SDL_Scancode kScancodes[kKeyCount] = {
    SDL_SCANCODE_F,    SDL_SCANCODE_H,     SDL_SCANCODE_T,  SDL_SCANCODE_X,    SDL_SCANCODE_K,      SDL_SCANCODE_SPACE,
    SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE,
};

}  // namespace

WindowFrontend::~WindowFrontend() {
  pads_.reset();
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
  window_.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN));
  if (!window_) throw std::runtime_error(std::string("cannot open the game's window: ") + SDL_GetError());
  refresh_target();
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
  }
  const Uint32 buttons = SDL_GetMouseState(&input.pointer_x, &input.pointer_y);
  input.button_held = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
  const Uint8* keyboard = SDL_GetKeyboardState(nullptr);
  for (std::size_t k = 0; k < kKeyCount; ++k) input.keys[k] = keyboard[kScancodes[k]] != 0;
  // The number pad's Enter chooses as Return does.
  if (keyboard[SDL_SCANCODE_KP_ENTER]) input.keys[static_cast<std::size_t>(Key::Return)] = true;
  pads_->fill(input, pad_mode_);
  // The window manager may apply a resize late; pick up the surface of the window as it is now.
  refresh_target();
  return input;
}

void WindowFrontend::present() { SDL_UpdateWindowSurface(window_.get()); }

void WindowFrontend::resize(int width, int height) {
  SDL_SetWindowSize(window_.get(), width, height);
  refresh_target();
}

void WindowFrontend::refresh_target() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) throw std::runtime_error(std::string("the window has no drawing surface: ") + SDL_GetError());
  canvas_.retarget(surface);
}

}  // namespace brakmor
