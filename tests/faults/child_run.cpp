/*
 * Runs one program with its standard streams tied to files in the run's directory, polls for its
 * end and gathers status and output into a ChildEnd. Because the streams are files and not pipes,
 * the child cannot block on a full pipe while the parent waits, and the parent reads the output
 * only afterwards.
 */
#include "faults/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace brakmor::faults {

namespace {

constexpr auto kLimit = std::chrono::seconds(60);

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Drops each inherited entry whose name is in `changes`, then adds those with a value. With PATH
// mapped to nullopt, "PATH=/bin" is left out and nothing replaces it.
std::vector<std::string> environment_with(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> result;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (!changes.contains(entry.substr(0, entry.find('=')))) result.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (value) result.push_back(name + "=" + *value);
  return result;
}

// The pointers lead into `strings`, which must outlive them and stay unchanged; the closing null
// marks the end of the list for execve.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string ChildEnd::describe() const {
  std::ostringstream s;
  if (overran)
    s << "still running after " << kLimit.count() << " s";
  else if (exited)
    s << "exit status " << status;
  else
    s << "ended by signal " << signal;
  s << "; stdout [" << out << "]; stderr [" << err << "]";
  return s.str();
}

ChildEnd run_child(const ChildRun& run) {
  ChildEnd end;
  std::ofstream(run.dir / "in.txt", std::ios::binary) << run.input;
  std::vector<std::string> args = run.argv;
  std::vector<std::string> env = environment_with(run.environment);
  std::vector<char*> argv = pointers_to(args);
  std::vector<char*> envp = pointers_to(env);
  const std::string in = (run.dir / "in.txt").string(), out = (run.dir / "out.txt").string(),
                    err = (run.dir / "err.txt").string(), dir = run.dir.string();

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot start " + run.argv.at(0));
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int fds[] = {::open(in.c_str(), O_RDONLY), ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                       ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
    // A failed open or dup2 ends the child with 126 and a failed exec with 127, so the parent sees
    // either as an ordinary exit status.
    for (int target = 0; target < 3; ++target)
      if (fds[target] < 0 || ::dup2(fds[target], target) < 0) ::_exit(126);
    // This comes after the opens, so a relative run.dir still resolves from the parent's
    // directory; a relative argv[0] is looked up from run.dir.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }

  int raw = 0;
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (::waitpid(pid, &raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &raw, 0);
      end.overran = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child killed at the limit counts only as overran: `exited` stays false and the SIGKILL is
  // not reported in `signal`.
  end.exited = !end.overran && WIFEXITED(raw);
  if (end.exited) end.status = WEXITSTATUS(raw);
  if (!end.overran && WIFSIGNALED(raw)) end.signal = WTERMSIG(raw);
  end.out = slurp(out);
  end.err = slurp(err);
  return end;
}

}  // namespace brakmor::faults
