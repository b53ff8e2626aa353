#pragma once
#include <functional>
#include <vector>

namespace brakmor::art {

// Runs each job on its own thread, waits for all, and rethrows the first failure.
void run_in_parallel(const std::vector<std::function<void()>>& jobs);

}  // namespace brakmor::art
