/*
 * Runs a program as a child process and measures it from outside. The parent notes the time, forks
 * and blocks in wait4, while the child redirects its standard streams, sets its environment and
 * replaces itself with the program.
 */
#include "child_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "stats.h"

namespace brakmor::bench {

ChildRun run_child(const std::string& program, const std::vector<std::string>& args, const std::string& stdin_file) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = open(stdin_file.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    // The parent sees a failed open or execv as exit status 127; _exit skips the exit handlers and
    // stream buffers inherited from the parent.
    if (in < 0 || out < 0) _exit(127);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // Unlike getrusage over all children, wait4 reports this child's usage alone, so earlier runs
  // don't raise the peak.
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
  const double wall = ms_since(start);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return {wall, ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace brakmor::bench
