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

  const bool decided_before = decided();
  const SoundCues::Before me_before = SoundCues::before(me), him_before = SoundCues::before(him);
  if (me.health > 0 && him.health > 0) {
    me.moving();
    him.moving();
    sound_cues.moved(me_before, him_before, me, him);
    fighting_->fighting();
    sound_cues.hits_resolved(me_before, him_before, me, him);
  } else if (in_air(me) || in_air(him)) {
    // Settling: whoever is still in the air comes down; no hit counts any more.
    me.moving();
    him.moving();
    sound_cues.moved(me_before, him_before, me, him);
  } else {
    sound_cues.stood_still();
  }
  camera_->apply();

  if (decided()) {
    sound_cues.fight_decided_since(decided_before);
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
