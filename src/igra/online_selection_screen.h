#pragma once
#include <optional>
#include <string>

#include "fighter_drawing/gallery.h"
#include "igra/game_state.h"
#include "igra/screen_kit.h"

namespace brakmor {

// The selection screen of an online session: each machine's player picks in their own cell only, the
// other cell follows the other player's picks, and START says "ready" rather than starting the fight:
// the fight starts once both machines are ready.
class OnlineSelectionScreen {
 public:
  OnlineSelectionScreen(GameState& game, const ScreenKit& kit, const Galleries& galleries)
      : game_(game), kit_(kit), galleries_(galleries) {}

  // Side 0: this machine's player picks on the left (player one's cell); side 1: on the right.
  // nullopt: offline, this screen is not used.
  void play_online(std::optional<int> own_side);
  bool online() const { return seat_.has_value(); }
  bool ready() const { return seat_ && seat_->ready; }
  int own_pick() const;
  void show_other_pick(int kind);
  // The input delay the fight will take, as the selection shows it small at the bottom right.
  void show_input_delay(std::string words);

  // One tick: the screen drawn and the tick's input taken. It never leaves by itself.
  void online_choising_of_character(const Picture& bg);

 private:
  // This machine's seat; never part of the shared state.
  struct OnlineSeat {
    int side = 0;
    bool ready = false;
    std::string input_delay;  // empty: not known yet
  };

  GameState& game_;
  const ScreenKit& kit_;
  const Galleries& galleries_;
  std::optional<OnlineSeat> seat_;
};

}  // namespace brakmor
