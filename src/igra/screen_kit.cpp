#include "igra/screen_kit.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "data/game_files.h"
#include "platform/picture_batch.h"

namespace brakmor {

namespace {

// The backgrounds and interface pictures, read together in the list's order.
std::vector<Picture> own_pictures(const std::string& dir) {
  std::vector<PictureRequest> requests;
  for (const GameFile& f : screen_files()) requests.push_back({dir + "/" + f.name, f.width, f.height});
  return load_pictures(requests);
}

// Where a screen's picture stands among own_pictures().
std::size_t own_picture(std::string_view name) {
  const std::vector<GameFile> files = screen_files();
  return static_cast<std::size_t>(std::ranges::find(files, name, &GameFile::name) - files.begin());
}

ScreenPictures screen_pictures(std::vector<Picture> pictures) {
  ScreenPictures p;
  p.bg_for_fight = std::move(pictures.at(own_picture("bg1.jpg")));
  p.bg_for_menu = std::move(pictures.at(own_picture("bg2.jpg")));
  p.bg_for_choising = std::move(pictures.at(own_picture("bg3.jpg")));
  p.down_line = std::move(pictures.at(own_picture("position.png")));
  p.choise_arrow = std::move(pictures.at(own_picture("choise.png")));
  p.choise_arrow_mirror = mirrored(p.choise_arrow);
  p.icon = std::move(pictures.at(own_picture("cop.ico")));
  return p;
}

}  // namespace

ScreenPictures load_screen_pictures(const std::string& sprites_dir) {
  return screen_pictures(own_pictures(sprites_dir));
}

void ScreenKit::draw_background(const Picture& bg, int x) const {
  // Where the background leaves the window uncovered, old frames would linger (START! under every
  // later screen at 1600 x 900): black those parts first.
  const int right_end = x + bg.width();
  screen.fill_black(0, 0, x, bg.height());
  screen.fill_black(right_end, 0, screen.width() - right_end, bg.height());
  screen.fill_black(0, bg.height(), screen.width(), screen.height() - bg.height());
  screen.draw(bg, x, 0);
}

// Under START and under the fighters' feet.
void ScreenKit::draw_controls_hint(int height, int opacity) const {
  TextStyle style = kHintStyle;
  style.opacity = static_cast<std::uint8_t>(opacity);
  const ControlNames& k = controls;
  const std::string own = k[Key::F] + " " + k[Key::H] + " walk, " + k[Key::T] + " jump, " + k[Key::X] + " attack";
  // Online each player fights with player one's keys or their pad on their own machine.
  const std::string lines[] = {
      (hint == ControlsHint::OwnKeys ? "Your keys: " : "Player one: ") + own,
      hint == ControlsHint::OwnKeys ? std::string("Your pad: d-pad or left stick walks, up or B jumps, A or X attacks")
                                    : "Second player: " + k[Key::Left] + " " + k[Key::Right] + " walk, " + k[Key::Up] +
                                          " jump, " + k[Key::K] + " attack",
  };
  int y = height - 48;
  for (const std::string& line : lines) {
    screen.draw(text.render(line, style), 20, y);
    y += 24;
  }
}

}  // namespace brakmor
