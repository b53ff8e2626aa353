#pragma once
#include <filesystem>
#include <ostream>
#include <string>

namespace brakmor::faults {

// How a picture file is broken.
enum class Damage { Missing, Empty, Truncated, Garbage };

std::string name_of(Damage damage);
inline void PrintTo(Damage damage, std::ostream* os) { *os << name_of(damage); }

// A scratch folder whose sprites/ links to every generated picture, so that single files can be broken
// without copying the rest. Removed with everything in it at the end.
class SpriteFarm {
 public:
  SpriteFarm();
  ~SpriteFarm();
  SpriteFarm(const SpriteFarm&) = delete;
  SpriteFarm& operator=(const SpriteFarm&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  // Breaks sprites/FILE: removed, emptied, cut to half its bytes, or replaced by as many random bytes.
  void damage(const std::string& file, Damage how);

 private:
  std::filesystem::path dir_;
};

}  // namespace brakmor::faults
