#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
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

// Opens the trace file asked for, if any; false after saying on `err` that it cannot be written.
bool open_trace(const std::string& file, std::ofstream& trace, std::ostream& err);

}  // namespace brakmor::sim
