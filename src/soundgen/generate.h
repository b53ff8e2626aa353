#pragma once
#include <string>

namespace brakmor::soundgen {

// Every effect and both music loops the game plays, into DIR (created when missing).
void write_all_sounds(const std::string& dir);

}  // namespace brakmor::soundgen
