#pragma once
#include <optional>

#include "common/output.h"
#include "fighter_drawing/gallery.h"
#include "fighter_drawing/second_colours.h"
#include "igra/fight_objects.h"
#include "igra/game_state.h"
#include "igra/pause_screen.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The fight: one tick of its rules with the seats' input, drawn; Escape, a lost focus or an unplugged
// pad pauses it, and the pause takes over until it resumes.
class FightScreen {
 public:
  FightScreen(GameState& game, const ScreenKit& kit, const Galleries& galleries, SecondColours& second_colours,
              FightObjects& objects, PauseScreen& pause, Output& output)
      : game_(game),
        kit_(kit),
        galleries_(galleries),
        second_colours_(second_colours),
        objects_(objects),
        pause_(pause),
        output_(output) {}

  // One tick; the main menu once a decided fight is left, or Quit is chosen in the pause.
  std::optional<int> fight(const Picture& bg);
  // The arena and both fighters as the last tick left them; training draws its fight the same way.
  void draw_fight_scene(const Picture& bg);

 private:
  void draw_winner(const Fighter& winner);
  // What the fight shows over the fighters: the winner once it is decided, and in a match the clock,
  // the won rounds and, between rounds, the round's result or the next round's number.
  void draw_outcome();
  void draw_match();
  void draw_round_marks(int side, int x);
  // A new round's fighters start with fresh health bars and a fresh account of sounds.
  void begin_round();

  GameState& game_;
  const ScreenKit& kit_;
  const Galleries& galleries_;
  SecondColours& second_colours_;
  FightObjects& objects_;
  PauseScreen& pause_;
  Output& output_;
};

}  // namespace brakmor
