/*
 * Asks fontconfig for a font by family name and takes the answer only if the family agrees, so a
 * missing font comes back as an empty path. The search for the game's texts rests on that: it
 * tries one family in regular weight, then a second in bold, and throws when both come back empty.
 */
#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>
#include <stdexcept>

namespace brakmor {

namespace {

constexpr const char* kGameFamily = "Algerian";
// A bold display serif that the set-up installs (fonts-urw-base35), close in spirit to Algerian.
constexpr const char* kStandInFamily = "URW Bookman";

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

FontFile find_font_family(const std::string& family, bool bold) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions must come before FcFontMatch: the first applies the configuration's rules,
  // the second fills in what the pattern leaves unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return {};

  // fontconfig always answers with some font; only trust it when it is the family asked for.
  FcChar8* matched_family = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matched_family) != FcResultMatch ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
    return {};
  // Case is ignored, so "algerian" finds "Algerian"; only the first family name of the match is
  // compared.
  if (strcasecmp(reinterpret_cast<const char*>(matched_family), family.c_str()) != 0) return {};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  // The strings belong to `match`, so they are copied into the result before it is destroyed on
  // return.
  return {reinterpret_cast<const char*>(file), index, reinterpret_cast<const char*>(matched_family)};
}

FontFile find_game_font() {
  if (FontFile f = find_font_family(kGameFamily); !f.path.empty()) return f;
  if (FontFile f = find_font_family(kStandInFamily, true); !f.path.empty()) return f;
  throw std::runtime_error(std::string("no font for the game's texts: neither \"") + kGameFamily + "\" nor \"" +
                           kStandInFamily + "\" is installed (run scripts/install-deps.sh)");
}

}  // namespace brakmor
