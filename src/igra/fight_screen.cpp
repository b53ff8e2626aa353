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
// A match's clock stands between the health bars; each side's won rounds are boxes under its bar.
constexpr int kClockTop = 45;
constexpr int kRoundBannerTop = 250;
constexpr int kMarksTop = 110;
constexpr int kMarkSize = 28;
constexpr int kMarkGap = 8;
constexpr int kPlayerOneMarksLeft = 100;
constexpr int kOpponentMarksMargin = 300;
constexpr TextStyle kMarkStyle{40, 255, 200, 40};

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
}

void FightScreen::draw_outcome() {
  const Fighter& me = *objects_.mycharacter;
  const Fighter& him = *objects_.hischaracter;
  const MatchState& match = game_.match;
  if (match.in_use()) draw_match();
  if ((me.health > 0 && him.health > 0) || (match.in_use() && !match.over)) return;
  draw_winner(me.health <= 0 ? him : me);
  kit_.screen.draw(kit_.words("Press space to continue"), game_.width / 2 - 300, 600);
}

void FightScreen::draw_match() {
  const MatchState& match = game_.match;
  const int width = game_.width;
  if (match.clock) {
    const int seconds = (*match.clock + kTicksPerSecond - 1) / kTicksPerSecond;
    const Picture& clock = kit_.words(std::to_string(seconds));
    kit_.screen.draw(clock, (width - clock.width()) / 2, kClockTop);
  }
  draw_round_marks(0, kPlayerOneMarksLeft);
  draw_round_marks(1, width - kOpponentMarksMargin);
  if (!match.between_rounds()) return;
  if (match.introducing_round()) {
    const Picture& round = kit_.words("Round " + std::to_string(match.round));
    kit_.screen.draw(round, (width - round.width()) / 2, kRoundBannerTop);
  } else if (match.last_round == RoundOutcome::Draw) {
    const Picture& draw = kit_.words("Draw");
    kit_.screen.draw(draw, (width - draw.width()) / 2, kRoundBannerTop);
  } else {
    draw_winner(match.last_round == RoundOutcome::PlayerOne ? *objects_.mycharacter : *objects_.hischaracter);
  }
}

// One box per round the side must win, under its health bar; a won round's box holds a gold star.
void FightScreen::draw_round_marks(int side, int x) {
  const MatchState& match = game_.match;
  for (int k = 0; k < match.wins_needed(); ++k) {
    const int left = x + k * (kMarkSize + kMarkGap);
    kit_.screen.fill_black(left, kMarksTop, kMarkSize, kMarkSize);
    if (k < match.wins[static_cast<std::size_t>(side)]) {
      const Picture& star = kit_.text.render("*", kMarkStyle);
      kit_.screen.draw(star, left + (kMarkSize - star.width()) / 2, kMarksTop + (kMarkSize - star.height()) / 2 + 6);
    }
  }
}

void FightScreen::begin_round() {
  objects_.health_bars = {fresh_health_bar(galleries_.of(objects_.mycharacter->kind)),
                          fresh_health_bar(galleries_.of(objects_.hischaracter->kind))};
  game_.sound_cues.new_fight();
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
    draw_outcome();
    // The press that paused is not taken again by the pause menu.
    return pause_.paused_fight(!stopped_now);
  }

  draw_fight_scene(bg);
  const MatchTickReport tick =
      step_match(game_.match, {me, him, *objects_.fighting, *objects_.camera}, seat_inputs(input), output_);
  if (tick.fight) {
    sound_cues.fight_tick(*tick.fight);
    // This tick's strikes lie over the fighters, in the order they were struck.
    draw_shown(tick.fight->events, galleries_, *objects_.hit_image, kit_.screen);
  }
  if (tick.counted_out) sound_cues.counted_out();
  if (tick.round_begins) begin_round();
  draw_outcome();

  std::optional<int> next;
  const bool decided = me.health <= 0 || him.health <= 0;
  if (decided && (!game_.match.in_use() || game_.match.over)) {
    // Return (a pad's A) leaves as Space does, on a fresh press.
    if (input.down(Key::Space) || keys.fresh(Key::Return)) next = kMainMenu;
  }
  int& fight_ticks = game_.fight_screen.fight_ticks;
  if (fight_ticks < kHintTicks) kit_.draw_controls_hint(game_.height, kFaintHint);
  ++fight_ticks;
  return next;
}

}  // namespace brakmor
