#include "igra/fight_screen.h"

#include "common/seat_keys.h"
#include "common/tick.h"
#include "fight/fight_step.h"
#include "fighter/fighter_kind.h"
#include "fighter_drawing/fighter_drawing.h"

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

void FightScreen::draw_fight_scene(const Picture& bg) {
  Fighter& me = *objects_.mycharacter;
  Fighter& him = *objects_.hischaracter;
  // The fighters show where they stood at the end of the last tick; this tick's strikes lie over them.
  kit_.draw_background(bg, objects_.camera->bg_x);
  output(me, galleries_.of(me.kind), objects_.health_bars[0], kit_.screen);
  // The second fighter of one kind wears the other colours, so that the players can tell them apart.
  const bool mirror_match = &me.kind == &him.kind;
  output(him, galleries_.of(him.kind), objects_.health_bars[1], kit_.screen,
         mirror_match ? &second_colours_.of(him.kind.gallery) : nullptr);
  kit_.screen.draw(kit_.pictures.down_line, me.right ? me.x : me.x + 100, 700);
}

void FightScreen::draw_winner(const Fighter& winner) {
  const int width = game_.width;
  const Picture& wins = kit_.words(winner.name + "  wins");
  kit_.screen.draw(wins, width / 2 - 100, 0);
  const Fighter& me = *objects_.mycharacter;
  const Fighter& him = *objects_.hischaracter;
  if (&me.kind == &him.kind)
    kit_.screen.draw(kit_.text.render(side_of(winner), kSideStyle), width / 2 - 100, wins.height());
  kit_.screen.draw(kit_.words("Press space to continue"), width / 2 - 300, 600);
}

std::optional<int> FightScreen::fight(const Picture& bg) {
  Fighter& me = *objects_.mycharacter;
  Fighter& him = *objects_.hischaracter;
  PauseState& pause = game_.pause;
  const Input& input = game_.input;
  SoundCues& sound_cues = game_.sound_cues;
  const MenuInput keys = game_.menu_input();

  // Escape (a pad's Start), the window losing the focus against the computer, or the pad of a fighter
  // coming out stop the fight where it stands, before any rule of this tick runs.
  bool stopped_now = false;
  if (!pause.paused) {
    bool stop = keys.fresh(Key::Escape) || (input.focus_lost && him.is_II());
    for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
      const bool in_this_fight = seat == 0 || him.is_sec_player();
      if (input.seat_emptied[seat] && in_this_fight) {
        pause.waiting_for_pad[seat] = true;
        stop = true;
      }
    }
    if (stop) pause.pause();
    stopped_now = stop;
  }
  if (pause.paused) {
    // The frame as the fight left it: the fighters are drawn where they stand, nothing moves.
    draw_fight_scene(bg);
    if (me.health <= 0 || him.health <= 0) draw_winner(me.health <= 0 ? him : me);
    // The press that paused is not taken again by the pause menu.
    return pause_.paused_fight(!stopped_now);
  }

  draw_fight_scene(bg);
  const FightTickReport tick = step_fight({me, him, *objects_.fighting, *objects_.camera}, seat_inputs(input));
  sound_cues.fight_tick(tick);
  // This tick's strikes lie over the fighters, in the order they were struck.
  draw_shown(tick.events, galleries_, *objects_.hit_image, kit_.screen);

  std::optional<int> next;
  if (tick.decided) {
    draw_winner(me.health <= 0 ? him : me);
    // Return (a pad's A) leaves as Space does, on a fresh press.
    if (input.down(Key::Space) || keys.fresh(Key::Return)) next = kMainMenu;
  }
  int& fight_ticks = game_.fight_screen.fight_ticks;
  if (fight_ticks < kHintTicks) kit_.draw_controls_hint(game_.height, kFaintHint);
  ++fight_ticks;
  return next;
}

}  // namespace brakmor
