#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/font_lookup.h"
#include "platform/picture.h"

namespace brakmor {

struct TextStyle {
  int size = 50;
  std::uint8_t r = 255, g = 255, b = 255;
  std::uint8_t opacity = 255;  // below 255 the text lets what lies under it show through
  auto operator<=>(const TextStyle&) const = default;
};

inline constexpr TextStyle kWhite50{50, 255, 255, 255};
inline constexpr TextStyle kBlack50{50, 0, 0, 0};
inline constexpr TextStyle kWhite100{100, 255, 255, 255};

// Renders texts in the game's font without anti-aliasing on a transparent background.
// A text is rendered once and kept: the screens redraw the same few texts every tick.
class TextRenderer {
 public:
  explicit TextRenderer(FontFile font = find_game_font());
  const Picture& render(const std::string& words, TextStyle style = kWhite50);
  const FontFile& font() const { return font_; }

 private:
  TTF_Font* font_at(int size);

  FontFile font_;
  std::map<int, FontPtr> sizes_;
  std::map<std::tuple<std::string, TextStyle>, Picture> cache_;
};

}  // namespace brakmor
