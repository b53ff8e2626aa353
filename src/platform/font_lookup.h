#pragma once
#include <string>

namespace brakmor {

struct FontFile {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig really matched
};

// The installed font of that family, or nothing (empty path) when the family is not installed.
FontFile find_font_family(const std::string& family, bool bold = false);

// The game's lettering: "Algerian" where it is installed, otherwise our bold serif stand-in.
FontFile find_game_font();

}  // namespace brakmor
