#pragma once
#include <ostream>
#include <string>

namespace brakmor {

// Where the game's few diagnostic lines go.
class Output {
 public:
  virtual ~Output() = default;
  virtual void line(const std::string& text) = 0;
};

// Each line is flushed at once so that a pipe sees it when it happens.
class StreamOutput final : public Output {
 public:
  explicit StreamOutput(std::ostream& stream) : stream_(stream) {}
  void line(const std::string& text) override { stream_ << text << '\n' << std::flush; }

 private:
  std::ostream& stream_;
};

// Lines nobody reads: a run that wants the game's rules but not its words.
class DiscardedOutput final : public Output {
 public:
  void line(const std::string&) override {}
};

}  // namespace brakmor
