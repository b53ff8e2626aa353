#include "soak/resident_memory.h"

#include <malloc.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace brakmor::soak {

long resident_kilobytes() {
  // Freed memory that the allocator keeps for reuse is not the game's; hand it back first, so that what
  // is left is what the game still holds.
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (word == "VmRSS:") {
      long kilobytes = 0;
      if (status >> kilobytes) return kilobytes;
    }
  }
  throw std::runtime_error("no VmRSS line in /proc/self/status");
}

}  // namespace brakmor::soak
