#pragma once
#include <iosfwd>
#include <vector>

#include "script/script.h"
#include "sim/options.h"

namespace brakmor::sim {

// Runs the real game headless over a script. Returns the exit status:
// 0 the script ran out or the game ended, 1 a picture could not be read, 4 the synctest found a re-run
// that came out differently.
int run(const Options& options, const std::vector<Directive>& script, std::ostream& out, std::ostream& err);

}  // namespace brakmor::sim
