/*
 * Applies a replay's set-up to a game in a fixed order: window size, opponent and match options go
 * in first, because the last step may already start the training or the fight.
 */
#include "replay/start_from.h"

namespace brakmor::replay {

void start_from(Game& game, const ReplaySetup& setup) {
  if (setup.size) game.set_window_size(setup.size->first, setup.size->second);
  if (setup.second) game.set_opponent(Opponent::SecondPlayer);
  game.set_match_options(setup.match);
  if (setup.training) {
    if (setup.fight) {
      game.choose_fighters(setup.fight->first, setup.fight->second);
      game.start_training();
    } else {
      game.open_training();
    }
    return;
  }
  if (setup.fight) {
    game.choose_fighters(setup.fight->first, setup.fight->second);
    game.start_fight();
  }
}

}  // namespace brakmor::replay
