#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace brakmor {

// Why `path` cannot be read as a file, in the words the messages use ("no such file", "is a folder, not
// a file", "cannot be read (Permission denied)"), or nullopt when it looks readable. A pipe or a device is
// left to the reader to try: opening one here could take data meant for the reader or hang.
inline std::optional<std::string> file_problem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "no such file";
    return std::string("cannot be read (") + std::strerror(errno) + ")";
  }
  if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
  ::close(fd);
  return std::nullopt;
}

}  // namespace brakmor
