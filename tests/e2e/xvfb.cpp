#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "temp_dir.h"

namespace brakmor::e2e {

namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);

class Pipe {
 public:
  Pipe() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  }
  ~Pipe() {
    close_writing();
    ::close(fds_[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int reading() const { return fds_[0]; }
  int writing() const { return fds_[1]; }
  void close_writing() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2];
};

// Reads the display number Xvfb writes once it accepts connections; empty if it never does.
std::string read_display_number(int fd) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;  // the server closed it, most likely by dying
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

}  // namespace

Xvfb::Xvfb(const std::filesystem::path& log, const std::string& screen) {
  Pipe pipe;
  Launch launch;
  launch.argv = {"Xvfb",      "-displayfd", std::to_string(pipe.writing()), "-screen", "0", screen + "x24",
                 "-nolisten", "tcp"};
  launch.output = log;
  launch.errors = log;
  launch.inherited_fd = pipe.writing();
  server_ = std::make_unique<ChildProcess>(launch);
  pipe.close_writing();  // so that a dying server ends our read
  const std::string number = read_display_number(pipe.reading());
  if (number.empty()) throw std::runtime_error("Xvfb gave no display; its log:\n" + read_file(log));
  display_ = ":" + number;
}

}  // namespace brakmor::e2e
