/*
 * Turns a played online fight into replay text and stores it in the standard replays folder.
 */
#include "online_game/online_replay.h"

#include <ctime>

#include "replay/kept_replays.h"
#include "replay/replay_file.h"

namespace brakmor::online {

std::string online_replay_text(const PlayedFight& fight) {
  replay::ReplaySetup setup;
  setup.seed = fight.seed;
  setup.size = std::pair{fight.width, fight.height};
  setup.fight = std::pair{int(fight.kinds[0]), int(fight.kinds[1])};
  setup.second = true;
  setup.match = fight.match;
  return replay::replay_text(setup, fight.inputs);
}

std::optional<std::string> keep_online_replay(const PlayedFight& fight) {
  // The clock is read only here, so online_replay_text depends on nothing but the fight it is
  // given.
  return replay::keep_replay(replay::standard_replays_folder(), online_replay_text(fight), std::time(nullptr));
}

}  // namespace brakmor::online
