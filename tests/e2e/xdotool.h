#pragma once
#include <string>
#include <vector>

namespace brakmor::e2e {

// Runs one xdotool command line (real XTEST input) against `display`; throws unless it succeeds.
void xdotool(const std::string& display, const std::vector<std::string>& words);

}  // namespace brakmor::e2e
