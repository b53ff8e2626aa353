#include "soak/invariants.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "fighter/computer_strength.h"
#include "fighter/fighter_kind.h"
#include "igra/game.h"
#include "roster/roster.h"

namespace brakmor::soak {

namespace {

// The arena's first position, before player one has scrolled it.
constexpr int kArenaStart = -1200;
// A fighter's x stays this far left of the window's right edge.
constexpr int kRightMargin = 400;

const GalleryLayout* layout_of(const Fighter& f) {
  const RosterEntry* entry = roster_entry(roster_index(f.kind));
  return entry ? entry->layout : nullptr;
}

// How far x lies outside 0..limit: negative past the left edge, positive past the right one.
int beyond(int x, int limit) {
  if (x < 0) return x;
  if (x > limit) return x - limit;
  return 0;
}

int steps_to_cover(int distance, int step) { return (distance + step - 1) / step; }

}  // namespace

std::string Invariants::check(const Game& game) {
  const bool new_fight = game.state().current == kFightScreen && previous_screen_ != kFightScreen;
  if (new_fight) {
    fight_ticks_ = 0;
  } else if (previous_screen_ == kFightScreen && !previous_paused_ && !game.state().pause.paused) {
    // The ticks that pause and resume a fight run no rule, and neither do those between.
    ++fight_ticks_;
  }
  break_tick_ = !new_fight && previous_between_rounds_;
  if (new_fight) left_in_break_ = false;
  if (break_tick_ && game.state().current != kFightScreen) left_in_break_ = true;
  // A round begins with the fighters put back, as a fight begins.
  if (break_tick_) fight_ticks_ = 0;
  previous_screen_ = game.state().current;
  previous_paused_ = game.state().pause.paused;
  previous_between_rounds_ = game.state().current == kFightScreen && game.state().match.between_rounds();
  if (!game.mycharacter()) return {};
  // The fighters training built stay its own until a fight builds new ones, on the screens after it too.
  if (game.state().current == kTraining) training_ = true;
  if (new_fight) training_ = false;
  if (training_) {
    // What the next tick out of training is held against: where training left the arena and the dummy.
    previous_bg_x_ = game.camera()->bg_x;
    previous_opponent_x_ = game.hischaracter()->x;
    std::string broken = check_fighter(*game.mycharacter());
    return broken.empty() ? check_fighter(*game.hischaracter()) : broken;
  }

  std::string broken = check_fighter(*game.mycharacter());
  if (broken.empty()) broken = check_fighter(*game.hischaracter());
  if (broken.empty()) broken = check_camera(game);
  if (broken.empty() && !new_fight && !break_tick_) broken = check_opponent_x(game);
  const int limit = game.mycharacter()->width - kRightMargin;
  if (broken.empty() && beyond(game.mycharacter()->x, limit) != 0) broken = "player one's x outside its limits";
  if (broken.empty() && new_fight && beyond(game.hischaracter()->x, limit) != 0)
    broken = "the opponent starts outside its limits";
  previous_bg_x_ = game.camera()->bg_x;
  previous_opponent_x_ = game.hischaracter()->x;
  return broken;
}

std::string Invariants::check_fighter(const Fighter& f) const {
  const GalleryLayout* layout = layout_of(f);
  if (!layout) return "unknown fighter kind " + std::string(f.kind.name);
  if (f.frame < 0 || f.frame >= layout->frame_count()) return f.name + "'s frame outside its gallery";
  if (f.y > f.kind.dno || f.dno != f.kind.dno) return f.name + "'s y below its ground";
  if (f.health < 0 || f.health > 100) return f.name + "'s health outside 0..100";
  if (f.is_II() && !break_tick_ && !training_ && !left_in_break_) {
    // The computer chooses on every fight tick, the first one included; before it, press is untouched.
    const bool chose = fight_ticks_ > 0;
    const int calls = decision_calls(f.strength);
    if (chose && (f.press < 1 || f.press > calls)) return f.name + "'s press outside 1.." + std::to_string(calls);
    if (!chose && f.press != 0) return f.name + "'s press set before its first choice";
  }
  return {};
}

std::string Invariants::check_camera(const Game& game) const {
  const Camera& c = *game.camera();
  const int step = game.mycharacter()->speed;
  // Bounds are tested before a step, so the last step may pass a bound by less than one step.
  const int lowest = kArenaStart - step * steps_to_cover(kArenaStart - c.bg_xright, step);
  const int highest = kArenaStart + step * steps_to_cover(c.bg_xleft - kArenaStart, step);
  if (c.bg_x < lowest || c.bg_x > highest) return "bg_x outside the camera's bounds";
  if ((c.bg_x - kArenaStart) % step != 0) return "bg_x off player one's step grid";
  return {};
}

std::string Invariants::check_opponent_x(const Game& game) const {
  const Fighter& f = *game.hischaracter();
  const int pushed = game.camera()->bg_x - previous_bg_x_;
  if (pushed != 0 && std::abs(pushed) != game.mycharacter()->speed) return "the camera moved by other than one step";
  // The camera carries the opponent by exactly the arena's step; the rest is the opponent's own doing.
  const int own_x = f.x - pushed;
  const int limit = f.width - kRightMargin;
  const int now = beyond(own_x, limit);
  const int before = beyond(previous_opponent_x_, limit);
  // Once pushed out, its own steps only ever bring it back towards (or onto) its limit.
  const bool allowed = now == 0 || (before < 0 && now < 0 && now >= before) || (before > 0 && now > 0 && now <= before);
  return allowed ? std::string() : "the opponent's own step left its limits";
}

std::string describe(const Game& game) {
  std::ostringstream s;
  s << "screen " << game.state().current << " width " << game.state().width;
  if (!game.mycharacter()) return s.str();
  for (const Fighter* f : {game.mycharacter(), game.hischaracter()})
    s << " | " << f->name << " x " << f->x << " y " << f->y << " dno " << f->dno << " frame " << f->frame << " health "
      << f->health << " press " << f->press << " is_II " << f->is_II() << " right " << f->right;
  s << " | bg_x " << game.camera()->bg_x;
  return s.str();
}

}  // namespace brakmor::soak
