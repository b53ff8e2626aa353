#include "igra/game.h"

namespace brakmor {

void Game::fight(const Picture& bg) {
  Fighter& me = *mycharacter_;
  Fighter& him = *hischaracter_;
  auto in_air = [](const Fighter& f) { return f.y < f.dno; };
  auto decided = [&] { return me.health <= 0 || him.health <= 0; };

  // The fighters show where they stood at the end of the last tick; this tick's strikes lie over them.
  draw_background(bg, camera_->bg_x);
  me.output();
  him.output();
  screen.draw(pictures_.down_line, me.right ? me.x : me.x + 100, 700);

  if (me.health > 0 && him.health > 0) {
    me.moving();
    him.moving();
    fighting_->fighting();
  } else if (in_air(me) || in_air(him)) {
    // Settling: whoever is still in the air comes down; no hit counts any more.
    me.moving();
    him.moving();
  }
  camera_->apply();

  if (decided()) {
    me.update_frame();
    him.update_frame();
    for (Fighter* f : {&me, &him})
      if (f->y == f->dno) f->move = false;
    const Fighter& winner = me.health <= 0 ? him : me;
    screen.draw(text_surface(winner.name + "  wins"), width / 2 - 100, 0);
    screen.draw(text_surface("Press space to continue"), width / 2 - 300, 600);
    if (input.down(Key::Space)) current = kMainMenu;
  }
}

}  // namespace brakmor
