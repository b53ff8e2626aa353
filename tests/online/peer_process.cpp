/*
 * Runs a program with its output sent to two files and follows it by polling those files and the
 * process state. Waiting for output only looks at whether the process has ended; wait() is what
 * collects its exit status, killing it first if the limit passes. The result is then kept in end_,
 * so later waits return it again and kill() does nothing, which matters because a collected pid
 * may be given to another process. The temporary folder offers a place for such files and removes
 * them with itself.
 */
#include "peer_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace brakmor::online::test {
namespace {

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string PeerProcess::End::describe() const {
  std::ostringstream s;
  if (overran) s << "overran, killed; ";
  if (exited)
    s << "exit " << status << "; ";
  else
    s << "signal/none; ";
  s << "took " << took.count() << " ms; out: " << out << " err: " << err;
  return s.str();
}

PeerProcess::PeerProcess(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                         const std::string& name)
    : out_(dir / (name + ".out")), err_(dir / (name + ".err")), started_(std::chrono::steady_clock::now()) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // posix_spawn returns its error number instead of setting errno, and takes args[0] as a path
  // without searching PATH, so argv must not be empty. After a throw here the destructor does not
  // run, so pid_ is never signalled unset.
  const int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
}

PeerProcess::~PeerProcess() {
  if (!end_) {
    kill();
    wait(std::chrono::milliseconds(5000));
  }
}

void PeerProcess::kill() {
  if (!end_) ::kill(pid_, SIGKILL);
}

std::optional<std::string> PeerProcess::wait_for_output(std::string_view text, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    const std::string out = read_all(out_);
    if (const auto at = out.find(text); at != std::string::npos) {
      // Only a complete line counts: with "listening 54" written so far, the caller must not take
      // 54 for the whole port.
      const auto line_end = out.find('\n', at);
      if (line_end != std::string::npos) return out.substr(at + text.size(), line_end - at - text.size());
    }
    siginfo_t info{};
    // WNOWAIT leaves the exit status for wait() to collect. While the program runs, waitid also
    // returns 0, but si_pid stays 0.
    const bool ended = end_ || (waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_);
    // Reads the file afresh, since the text may have been written between the first read and the
    // program's end; if so, the next pass finds it.
    if (ended && read_all(out_).find(text) == std::string::npos) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

PeerProcess::End PeerProcess::wait(std::chrono::milliseconds limit) {
  if (end_) return *end_;
  End end;
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    // Checked after waitpid, so a program that has already ended is not marked as overrun, even
    // with a limit of 0.
    if (std::chrono::steady_clock::now() >= until) {
      end.overran = true;
      ::kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  end.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
  end.exited = WIFEXITED(status);
  end.status = end.exited ? WEXITSTATUS(status) : -1;
  end.out = read_all(out_);
  end.err = read_all(err_);
  end_ = end;
  return end;
}

TempFolder::TempFolder() {
  // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the
  // real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "brakmor-online-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload reports failure without throwing, as a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace brakmor::online::test
