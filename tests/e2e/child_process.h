#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brakmor::e2e {

// How a child ended: its exit code, or the signal that stopped it.
struct Ending {
  bool exited = false;
  int code = -1;   // when it exited
  int signal = 0;  // when a signal stopped it
  std::string describe() const;
};

struct Launch {
  std::vector<std::string> argv;    // argv[0] is looked up on PATH unless it holds a '/'
  std::filesystem::path directory;  // empty: the test's own
  // Changes to the test's own environment: a value sets the variable, nullopt removes it.
  std::map<std::string, std::optional<std::string>> environment;
  std::filesystem::path output;  // the child's stdout; empty: /dev/null
  std::filesystem::path errors;  // the child's stderr; empty: /dev/null
  int inherited_fd = -1;         // one more descriptor the child keeps open
};

// A started program that is always gone when this object is: still running at destruction, it is killed.
class ChildProcess {
 public:
  explicit ChildProcess(const Launch& launch);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Waits up to `limit` for the child to end; nullopt while it still runs.
  std::optional<Ending> wait_for_end(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  std::optional<Ending> ending_;
};

// Runs a short helper (xdotool, brakmor-sim) to its end; throws if it is still running after `limit`.
Ending run_to_end(const Launch& launch, std::chrono::milliseconds limit);

}  // namespace brakmor::e2e
