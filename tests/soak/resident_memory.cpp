#include "soak/resident_memory.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace brakmor::soak {

long resident_kilobytes() {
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
