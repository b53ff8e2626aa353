/*
 * Runs another program with its own arguments, environment, directory and output files, and reaps
 * it when it ends. The constructor builds all strings and pointer arrays, then forks; the child
 * only rearranges descriptors, changes directory and execs. wait_for_end polls for the result and
 * keeps it in ending_, which the destructor reads to know whether a process is left to stop.
 * run_to_end puts these steps together for a helper that should finish by itself.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace brakmor::e2e {

namespace {

// A descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same number twice, perhaps after it had been given to another file.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

int open_for_writing(const std::filesystem::path& path) {
  const char* name = path.empty() ? "/dev/null" : path.c_str();
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(std::string("cannot open ") + name + ": " + std::strerror(errno));
  return fd;
}

// Names the launch mentions are left out of the inherited list, then those with a value are
// appended, so an old entry cannot compete with the new one. DISPLAY=:0 inherited and :5 in the
// launch leaves just DISPLAY=:5; nullopt leaves neither.
std::vector<std::string> environment_for(const Launch& launch) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    if (!launch.environment.contains(name)) env.push_back(text);
  }
  for (const auto& [name, value] : launch.environment)
    if (value) env.push_back(name + "=" + *value);
  return env;
}

// The result points into `words`, which must outlive it and stay unchanged; exec finds the end by
// the closing null.
std::vector<char*> pointers_to(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& w : words) pointers.push_back(w.data());
  pointers.push_back(nullptr);
  return pointers;
}

Ending ending_from(int status) {
  Ending e;
  if (WIFEXITED(status)) {
    e.exited = true;
    e.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    e.signal = WTERMSIG(status);
  }
  return e;
}

}  // namespace

std::string Ending::describe() const {
  if (exited) return "exited with status " + std::to_string(code);
  return "stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

ChildProcess::ChildProcess(const Launch& launch) {
  if (launch.argv.empty()) throw std::invalid_argument("a child needs a program to run");
  // Everything the child needs is prepared before the fork: after it, only plain system calls.
  std::vector<std::string> args = launch.argv;
  std::vector<std::string> env = environment_for(launch);
  std::vector<char*> argv = pointers_to(args);
  std::vector<char*> envp = pointers_to(env);
  const std::string directory = launch.directory.string();
  const std::string failure = "cannot run " + launch.argv[0] + "\n";
  Fd in(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  Fd out(open_for_writing(launch.output));
  Fd err(open_for_writing(launch.errors));

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid_ == 0) {
    // The copies made by dup2 lack the close-on-exec flag, so they outlive the exec while the
    // O_CLOEXEC originals close.
    if (::dup2(in.get(), 0) < 0 || ::dup2(out.get(), 1) < 0 || ::dup2(err.get(), 2) < 0) ::_exit(127);
    // Clears close-on-exec in the child's own descriptor table; the parent's flag stays as it was.
    if (launch.inherited_fd >= 0) ::fcntl(launch.inherited_fd, F_SETFD, 0);
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(127);
    ::execvpe(argv[0], argv.data(), envp.data());
    // Reached only when exec failed. Descriptor 2 is already the errors file, so the message lands
    // there.
    [[maybe_unused]] const auto written = ::write(2, failure.data(), failure.size());
    ::_exit(127);
  }
}

ChildProcess::~ChildProcess() {
  // Once an ending is stored the pid has been reaped and may belong to another process, so it must
  // not be signalled.
  if (pid_ <= 0 || ending_) return;
  // A polite stop first: the game ends on SIGTERM like on a close request, Xvfb removes its lock file.
  ::kill(pid_, SIGTERM);
  try {
    if (wait_for_end(std::chrono::seconds(3))) return;
  } catch (const std::runtime_error&) {
    // waitpid failed; the blocking wait below still reaps the child.
  }
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

// The deadline is checked after waitpid, so a limit of 0 still looks once. A stored ending is
// returned without asking again, since a reaped child can't be waited for twice.
std::optional<Ending> ChildProcess::wait_for_end(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!ending_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ending_ = ending_from(status);
    } else if (done < 0 && errno != EINTR) {
      throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    } else if (std::chrono::steady_clock::now() >= deadline) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return ending_;
}

Ending run_to_end(const Launch& launch, std::chrono::milliseconds limit) {
  ChildProcess child(launch);
  const std::optional<Ending> ending = child.wait_for_end(limit);
  // The throw destroys `child`, whose destructor stops the helper.
  if (!ending) throw std::runtime_error(launch.argv[0] + " did not finish in time");
  return *ending;
}

}  // namespace brakmor::e2e
