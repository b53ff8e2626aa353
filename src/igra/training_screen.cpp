#include "igra/training_screen.h"

#include <utility>

#include "common/seat_keys.h"
#include "common/tick.h"
#include "fighter/fighter_kind.h"
#include "fighter_drawing/fighter_drawing.h"
#include "platform/veil.h"

namespace brakmor {

namespace {

// The dummy's mode stands where a match's clock would, between the health bars; the training keys under
// it, and while recording the time left as a red bar under those.
constexpr int kModeTop = 45;
constexpr TextStyle kModeStyle{36, 255, 255, 255};
constexpr int kKeysTop = 90;
constexpr TextStyle kKeysStyle{20, 255, 255, 255};
constexpr int kRecordingTop = 120;
constexpr TextStyle kRecordingStyle{28, 255, 70, 70};
constexpr int kBarTop = 160;
constexpr int kBarWidth = 400;
constexpr int kBarHeight = 20;
constexpr int kBarFrame = 2;
// The fight's controls show faintly over its first three seconds, as in a fight.
constexpr int kHintTicks = 3 * kTicksPerSecond;
constexpr int kFaintHint = 110;

}  // namespace

std::optional<int> TrainingScreen::training(const Picture& selection_bg, const Picture& fight_bg) {
  if (game_.training && game_.training->fighting) return train(fight_bg);
  const std::optional<int> chosen = selection_.choising_of_character(selection_bg);
  if (chosen == kFightScreen) {
    start_training_();
    return std::nullopt;
  }
  return chosen;
}

std::string TrainingScreen::highlighted_entry() const {
  if (!game_.training || !game_.training->fighting) return selection_.highlighted_entry();
  return game_.pause.paused ? pause_.highlighted_entry() : "";
}

void TrainingScreen::fresh_health_bar_of(int side) {
  const Fighter& f = side == 0 ? *objects_.mycharacter : *objects_.hischaracter;
  objects_.health_bars[static_cast<std::size_t>(side)] = fresh_health_bar(galleries_.of(f.kind));
}

void TrainingScreen::take_commands() {
  TrainingState& t = game_.training->rules;
  const FightParts parts{*objects_.mycharacter, *objects_.hischaracter, *objects_.fighting, *objects_.camera};
  const MenuInput keys = game_.menu_input();
  if (const auto mode = dummy_mode_named(game_.input.dummy_mode)) set_dummy_mode(t, *mode);
  if (keys.fresh(Key::Dummy)) cycle_dummy_mode(t);
  if (keys.fresh(Key::Record)) toggle_recording(t, parts);
  if (keys.fresh(Key::Reset)) {
    reset_training(t, parts);
    fresh_health_bar_of(0);
    fresh_health_bar_of(1);
  }
}

std::optional<int> TrainingScreen::train(const Picture& bg) {
  PauseState& pause = game_.pause;
  const Input& input = game_.input;
  // Escape (a pad's Start), the window losing the focus or player one's pad coming out stop the training
  // where it stands, before any rule of this tick runs.
  bool stopped_now = false;
  if (!pause.paused) {
    bool stop = game_.menu_input().fresh(Key::Escape) || input.focus_lost;
    if (input.seat_emptied[0]) {
      pause.waiting_for_pad[0] = true;
      stop = true;
    }
    if (stop) pause.pause();
    stopped_now = stop;
  }
  if (pause.paused) {
    fight_.draw_fight_scene(bg);
    draw_training_lines();
    return pause_.paused_fight(!stopped_now);
  }

  if (input.down(Key::Rewind)) {
    rewind(bg);
    return std::nullopt;
  }
  go_on_from_shown();
  int& fight_ticks = game_.fight_screen.fight_ticks;
  RewindRing& ring = timeline_.ring;
  // The state the fight starts from is kept too: the first tick's frame is drawn from it.
  if (!ring.at(fight_ticks)) ring.keep(fight_ticks, timeline_.take(), {});

  take_commands();
  fight_.draw_fight_scene(bg);
  const FightParts parts{*objects_.mycharacter, *objects_.hischaracter, *objects_.fighting, *objects_.camera};
  TrainingTickReport tick = step_training(game_.training->rules, parts, seat_input(input, 0), seat_input(input, 1));
  game_.sound_cues.fight_tick(tick.fight);
  draw_shown(tick.fight.events, galleries_, *objects_.hit_image, kit_.screen);
  // A refilled bar starts again from the gallery's, not from the shrunk one of the last frame.
  for (int side : {0, 1})
    if (tick.refilled[static_cast<std::size_t>(side)]) fresh_health_bar_of(side);
  draw_training_lines();
  if (fight_ticks < kHintTicks) kit_.draw_controls_hint(game_.height, kFaintHint);
  ++fight_ticks;
  ring.keep(fight_ticks, timeline_.take(), std::move(tick.fight.events));
  return std::nullopt;
}

void TrainingScreen::go_on_from_shown() {
  int& back = game_.training->rewind;
  if (back == 0) return;
  timeline_.ring.forget_after(game_.fight_screen.fight_ticks);
  back = 0;
}

void TrainingScreen::rewind(const Picture& bg) {
  int& back = game_.training->rewind;
  const RewindRing& ring = timeline_.ring;
  const int shown = game_.fight_screen.fight_ticks;
  // A tick's frame is drawn from the tick before it: that one must be kept too.
  const bool further = back < kRewindTicks && ring.at(shown - 1) && ring.at(shown - 2);
  const int target = further ? shown - 1 : shown;
  const KeptTick* kept = ring.at(target);
  const KeptTick* before = ring.at(target - 1);
  if (!kept || !before) {
    // Nothing played yet to go back to: the fight stands, as in a pause.
    fight_.draw_fight_scene(bg);
    draw_training_lines();
    return;
  }
  if (further) ++back;
  // The frame as that tick showed it: the fighters where they stood before it, its strikes over them, the
  // lines and the hint as they were after it.
  timeline_.show(before->state);
  fight_.draw_fight_scene(bg);
  timeline_.show(kept->state);
  draw_shown(kept->shown, galleries_, *objects_.hit_image, kit_.screen);
  draw_training_lines();
  if (target - 1 < kHintTicks) kit_.draw_controls_hint(game_.height, kFaintHint);
}

void TrainingScreen::draw_training_lines() {
  const TrainingState& t = game_.training->rules;
  const int width = game_.width;
  const auto centred = [&](const Picture& p, int top) { kit_.screen.draw(p, (width - p.width()) / 2, top); };
  centred(kit_.text.render("Dummy: " + std::string(dummy_mode_name(t.dummy)), kModeStyle), kModeTop);
  const ControlNames& keys = kit_.controls;
  centred(kit_.text.render(keys[Key::Dummy] + " dummy   " + keys[Key::Record] + " record   " + keys[Key::Reset] +
                               " reset   " + keys[Key::Rewind] + " rewind (hold)",
                           kKeysStyle),
          kKeysTop);
  if (!t.recording) return;
  centred(kit_.text.render("Recording", kRecordingStyle), kRecordingTop);
  const int left = (width - kBarWidth) / 2;
  kit_.screen.fill_black(left - kBarFrame, kBarTop - kBarFrame, kBarWidth + 2 * kBarFrame, kBarHeight + 2 * kBarFrame);
  if (!time_bar_) time_bar_ = std::make_shared<const Picture>(colour_picture(kBarWidth, kBarHeight, 220, 40, 40));
  const int ticks_left = kRecordingTicks - static_cast<int>(t.recorded.size());
  kit_.screen.draw_stretched_bar(time_bar_, kBarWidth * ticks_left / kRecordingTicks, kBarHeight, left, kBarTop);
}

}  // namespace brakmor
