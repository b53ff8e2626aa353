/*
 * Fills a temporary file, forces it to disk, and renames it over the target only once every byte
 * is there. On each failure after the temporary file was made, it is unlinked and the old target
 * stays.
 */
#include "settings/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/terminal_text.h"

namespace brakmor {

std::optional<std::string> write_atomically(const std::filesystem::path& file, const std::string& text) {
  // mkstemp replaces the six X's in place, so temp afterwards holds the real name.
  std::string temp = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return std::string("cannot write in ") + quoted_file_name(file.parent_path().string()) + " (" +
           std::strerror(errno) + ")";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool whole = written == text.size() && ::fsync(fd) == 0;
  // close may change errno, so the reason of a failed write or fsync is taken before it.
  const int saved_errno = errno;
  if (::close(fd) != 0 || !whole) {
    ::unlink(temp.c_str());
    return std::string("cannot write ") + quoted_file_name(temp) + " (" + std::strerror(whole ? errno : saved_errno) +
           ")";
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot put the new file in place (" + reason + ")";
  }
  return std::nullopt;
}

}  // namespace brakmor
