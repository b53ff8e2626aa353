#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace brakmor {

// How much of a word from outside a message shows, of a file name, and of a library's reason (which
// may quote the file).
inline constexpr std::size_t kQuotedWordShown = 80;
inline constexpr std::size_t kQuotedFileNameShown = 300;
inline constexpr std::size_t kQuotedReasonShown = 300;

namespace terminal_text_detail {

// The length of the well-formed UTF-8 character at the start of `text` that a terminal shows as it is,
// or 0: a stray, cut or overlong byte, a surrogate, and the C1 controls (U+0080 to U+009F) a terminal
// may obey.
inline std::size_t printable_character(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace terminal_text_detail

// Text that came from outside (a file's line, a file name, a peer's packet) as a message may show it: a
// control byte or a byte that is not part of valid UTF-8 is written as \xHH, so nothing from outside can
// move the cursor, recolour the terminal or leave it garbled. Text wider than `most` characters (an
// escape counts as its four) is cut and ends in "…", within `most`.
inline std::string quoted_for_terminal(std::string_view text, std::size_t most = kQuotedWordShown) {
  constexpr char kDigits[] = "0123456789abcdef";
  const auto shown = [&](std::size_t width_limit, std::string& out) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = terminal_text_detail::printable_character(text.substr(at));
      const std::size_t piece_width = length ? 1 : 4;
      if (width + piece_width > width_limit) return false;
      width += piece_width;
      if (length) {
        out.append(text.substr(at, length));
        at += length;
      } else {
        const auto b = static_cast<unsigned char>(text[at++]);
        out += {'\\', 'x', kDigits[b >> 4], kDigits[b & 0xF]};
      }
    }
    return true;
  };
  std::string out;
  if (shown(most, out)) return out;
  out.clear();
  shown(most > 0 ? most - 1 : 0, out);
  return out + "…";
}

// A file or folder name from outside as a message shows it.
inline std::string quoted_file_name(std::string_view path) { return quoted_for_terminal(path, kQuotedFileNameShown); }

}  // namespace brakmor
