#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "child_process.h"

namespace brakmor::e2e {

// A private X server on a display number it picks itself; stopped when this object goes.
class Xvfb {
 public:
  // The server's own messages go to `log`; `screen` is its one screen's size, as "1920x1080".
  explicit Xvfb(const std::filesystem::path& log, const std::string& screen = "1920x1080");
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace brakmor::e2e
