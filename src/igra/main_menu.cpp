#include "igra/game.h"

namespace brakmor {

namespace {

struct MenuItem {
  const char* words;
  int y;  // top of the text
  int hover_right;
  void (*act)(GameState&);
};

// Drawn and tested in this order; each hover region spans x 100..right and y top..top+100.
constexpr MenuItem kItems[] = {
    {"Begin the fight", 250, 500, [](GameState& g) { g.current = kCharacterSelection; }},
    {"Exit", 550, 350, [](GameState& g) { g.running = false; }},
    {"Settings", 400, 400, [](GameState& g) { g.current = kSettings; }},
};

}  // namespace

void Game::main_menu(const Picture& bg) {
  draw_background(bg, 0);
  // The title is placed by a fixed offset from the middle, not measured.
  screen.draw(text_.render("BRAKMOR", kWhite100), width / 2 - 175, 50);

  auto line = [&](const std::string& words, int y) {
    screen.draw(text_surface(words), 100, y);
    screen.draw(text_.render(words, kBlack50), 102, y + 2);
  };
  for (const auto& item : kItems) line(item.words, item.y);

  int pointed = -1;
  for (const auto& item : kItems)
    if (pointed < 0 && pointer_in(100, item.hover_right, item.y, item.y + 100)) pointed = &item - kItems;
  sound_cues.pointer_on_item(pointed);

  for (const auto& item : kItems) {
    if (pointer_in(100, item.hover_right, item.y, item.y + 100)) {
      screen.draw(pictures_.choise_arrow, 50, item.y + 10);
      // Guarded, so that a press still held from the settings screen's Back does not land on Exit.
      if (clicked_guarded(100, item.hover_right, item.y, item.y + 100)) {
        sound_cues.start("menu_click");
        item.act(*this);
      }
    }
  }
}

}  // namespace brakmor
