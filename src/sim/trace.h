#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace brakmor {
class Game;
class Fighter;
}  // namespace brakmor

namespace brakmor::sim {

// One trace line: the game's state after a tick, with the lines it wrote during that tick.
nlohmann::ordered_json trace_tick(long tick, const Game& game, const std::vector<std::string>& out);
nlohmann::ordered_json trace_fighter(const Fighter& f);

}  // namespace brakmor::sim
