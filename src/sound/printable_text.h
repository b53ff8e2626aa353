#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace brakmor {

// Text from outside the game (a file's name, a decoder's complaint about it) made safe for a terminal:
// printable ASCII stays, every other byte is written as \xNN, and a backslash as \\.
inline std::string printable_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace brakmor
