#pragma once
#include <string>
#include <vector>

namespace brakmor::bench {

struct ChildRun {
  double wall_ms;     // from just before the fork until the child was reaped
  double cpu_ms;      // the child's user plus system time
  long peak_rss_kib;  // the child's peak resident set (ru_maxrss)
  int status;         // exit status, or -1 when it did not exit normally
};

// Runs `program` with `args` in the current folder, standard input from `stdin_file`, standard output
// discarded, SDL's video and audio drivers set to dummy.
ChildRun run_child(const std::string& program, const std::vector<std::string>& args, const std::string& stdin_file);

}  // namespace brakmor::bench
