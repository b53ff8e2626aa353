#include "common/tick.h"
#include "fight/fight_step.h"
#include "fighter_drawing/fighter_drawing.h"
#include "igra/game.h"

namespace brakmor {

namespace {

// The controls show faintly over the first three seconds of a fight.
constexpr int kHintTicks = 3 * kTicksPerSecond;
constexpr int kFaintHint = 110;
// Under the winner's name in a match of one kind against itself, the smaller line naming the winning side.
constexpr TextStyle kSideStyle{30, 255, 255, 255};

const char* side_of(const Fighter& f) {
  if (f.control == Control::PlayerOne) return "player one";
  return f.is_sec_player() ? "second player" : "computer";
}

}  // namespace

void Game::draw_fight_scene(const Picture& bg) {
  Fighter& me = *mycharacter_;
  Fighter& him = *hischaracter_;
  // The fighters show where they stood at the end of the last tick; this tick's strikes lie over them.
  draw_background(bg, camera_->bg_x);
  output(me, galleries.of(me.kind), health_bars_[0], screen);
  output(him, galleries.of(him.kind), health_bars_[1], screen, opponent_colours(me.kind, him.kind));
  screen.draw(pictures_.down_line, me.right ? me.x : me.x + 100, 700);
}

void Game::fight(const Picture& bg) {
  Fighter& me = *mycharacter_;
  Fighter& him = *hischaracter_;

  // Escape (a pad's Start), the window losing the focus against the computer, or the pad of a fighter
  // coming out stop the fight where it stands, before any rule of this tick runs.
  bool stopped_now = false;
  if (!paused) {
    bool stop = fresh(Key::Escape) || (input.focus_lost && him.is_II());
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

  draw_fight_scene(bg);
  const FightTickReport tick = step_fight({me, him, *fighting_, *camera_}, seats());
  sound_cues.fight_tick(tick);
  // This tick's strikes lie over the fighters, in the order they were struck.
  draw_shown(tick.events, galleries, *hit_image_, screen);

  if (tick.decided) {
    const Fighter& winner = me.health <= 0 ? him : me;
    const Picture& wins = text_surface(winner.name + "  wins");
    screen.draw(wins, width / 2 - 100, 0);
    if (&me.kind == &him.kind) screen.draw(text_.render(side_of(winner), kSideStyle), width / 2 - 100, wins.height());
    screen.draw(text_surface("Press space to continue"), width / 2 - 300, 600);
    // Return (a pad's A) leaves as Space does, on a fresh press.
    if (input.down(Key::Space) || fresh(Key::Return)) current = kMainMenu;
  }
  if (fight_ticks < kHintTicks) draw_controls_hint(kFaintHint);
  ++fight_ticks;
}

}  // namespace brakmor
