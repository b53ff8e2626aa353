#include "common/tick.h"
#include "fighter_drawing/fighter_drawing.h"
#include "igra/game.h"

namespace brakmor {

namespace {

// The controls show faintly over the first three seconds of a fight.
constexpr int kHintTicks = 3 * kTicksPerSecond;
constexpr int kFaintHint = 110;

}  // namespace

void Game::draw_fight_scene(const Picture& bg) {
  Fighter& me = *mycharacter_;
  Fighter& him = *hischaracter_;
  // The fighters show where they stood at the end of the last tick; this tick's strikes lie over them.
  draw_background(bg, camera_->bg_x);
  output(me, galleries.of(me.kind), health_bars_[0], screen);
  output(him, galleries.of(him.kind), health_bars_[1], screen);
  screen.draw(pictures_.down_line, me.right ? me.x : me.x + 100, 700);
}

void Game::fight(const Picture& bg) {
  Fighter& me = *mycharacter_;
  Fighter& him = *hischaracter_;
  auto in_air = [](const Fighter& f) { return f.y < f.dno; };
  auto decided = [&] { return me.health <= 0 || him.health <= 0; };

  // Escape (a pad's Start), the window losing the focus against the computer, or the pad of a fighter
  // coming out stop the fight where it stands, before any rule of this tick runs.
  bool stopped_now = false;
  if (!paused) {
    bool stop = menu_input().fresh(Key::Escape) || (input.focus_lost && him.is_II());
    for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
      const bool in_this_fight = seat == 0 || him.is_sec_player();
      if (input.seat_emptied[seat] && in_this_fight) {
        waiting_for_pad[seat] = true;
        stop = true;
      }
    }
    if (stop) pause_fight();
    stopped_now = stop;
  }
  // The press that paused is not taken again by the pause menu.
  if (paused) return paused_fight(bg, !stopped_now);

  // Each fighter takes its seat's input once, before any rule of the tick reads it.
  const TickInputs held = seats();
  me.take_input(held[0]);
  him.take_input(held[1]);
  draw_fight_scene(bg);
  TickEvents events;
  const bool decided_before = decided();
  const SoundCues::Before me_before = SoundCues::before(me), him_before = SoundCues::before(him);
  if (me.health > 0 && him.health > 0) {
    me.moving(events);
    him.moving(events);
    sound_cues.moved(me_before, him_before, me, him);
    fighting_->fighting(events);
    sound_cues.hits_resolved(me_before, him_before, me, him);
  } else if (in_air(me) || in_air(him)) {
    // Settling: whoever is still in the air comes down; no hit counts any more.
    me.moving(events);
    him.moving(events);
    sound_cues.moved(me_before, him_before, me, him);
  } else {
    sound_cues.stood_still();
  }
  // This tick's strikes lie over the fighters, in the order they were struck.
  draw_shown(events, galleries, *hit_image_, screen);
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
    // Return (a pad's A) leaves as Space does, on a fresh press.
    if (input.down(Key::Space) || menu_input().fresh(Key::Return)) current = kMainMenu;
  }
  if (fight_ticks < kHintTicks) draw_controls_hint(kFaintHint);
  ++fight_ticks;
}

}  // namespace brakmor
