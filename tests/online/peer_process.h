#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brakmor::online::test {

// A program started for a test, its output in files; killed if it is still running when it goes.
class PeerProcess {
 public:
  struct End {
    bool exited = false;
    int status = -1;
    bool overran = false;  // still running at the limit, so killed
    std::string out, err;
    std::chrono::milliseconds took{};
    std::string describe() const;
  };

  PeerProcess(const std::vector<std::string>& argv, const std::filesystem::path& dir, const std::string& name);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // Waits until standard output holds `text`; returns the rest of that line, or nullopt at the limit or
  // once the program ended.
  std::optional<std::string> wait_for_output(std::string_view text, std::chrono::milliseconds limit);
  End wait(std::chrono::milliseconds limit);
  void kill();  // as a crash would: no goodbye

 private:
  pid_t pid_ = -1;
  std::filesystem::path out_, err_;
  std::chrono::steady_clock::time_point started_;
  std::optional<End> end_;
};

// A fresh folder under the system's temporary one, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace brakmor::online::test
