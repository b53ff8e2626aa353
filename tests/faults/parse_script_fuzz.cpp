// libFuzzer target for the runner's script parser (built by `make fuzz` with clang): any bytes either parse
// into directives the runner can play or fail with one "script:LINE: reason" line; nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "script/script.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    brakmor::sim::ScriptCarry carry;
    for (const brakmor::sim::Directive& d : brakmor::sim::parse_script(in)) {
      require(d.count >= 1 && d.count <= 100'000'000);
      require(!d.moves_pointer || (std::abs(d.pointer_x) <= 100'000 && std::abs(d.pointer_y) <= 100'000));
      const brakmor::Input first = brakmor::sim::input_for(d, 0, carry);
      require(first.close_requested == d.close && first.button_pressed == d.tap);
    }
  } catch (const brakmor::sim::ScriptError& e) {
    const std::string message = e.what();
    require(message.starts_with("script:") && message.find('\n') == std::string::npos);
  }
  return 0;
}
