/*
 * Checks the font lookup and the text renderer against the fonts installed on the machine, and
 * reads rendered pixels back to prove the glyphs have hard edges.
 */
#include <gtest/gtest.h>

#include "platform/font_lookup.h"
#include "platform/sdl_session.h"
#include "platform/text_renderer.h"

namespace brakmor::test {
namespace {

TEST(TextTest, AMissingFamilyIsReportedNotSubstituted) {
  EXPECT_TRUE(find_font_family("No Such Family Anywhere").path.empty());
}

TEST(TextTest, GameFontFallsBackToTheInstalledStandIn) {
  const FontFile font = find_game_font();
  ASSERT_FALSE(font.path.empty());
  if (find_font_family("Algerian").path.empty()) {
    EXPECT_EQ(font.family, "URW Bookman");
  }
}

TEST(TextTest, TextsAreUnsmoothedWhiteOnTransparent) {
  // Declared before the renderer, so the session is destroyed after it.
  SdlSession sdl;
  TextRenderer text;
  const Picture& p = text.render("Rak  wins");
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.height(), text.render("Glaid").height());
  int white = 0, clear = 0, other = 0;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const auto px = p.pixel(x, y);
      // The top byte is alpha: a pixel is opaque white, fully transparent whatever its colour, or
      // counted as a fault.
      if (px == 0xFFFFFFFFu)
        ++white;
      else if ((px >> 24) == 0)
        ++clear;
      else
        ++other;
    }
  }
  EXPECT_GT(white, 100);
  EXPECT_GT(clear, white);
  EXPECT_EQ(other, 0);                       // no anti-aliased edge pixels
  EXPECT_EQ(&p, &text.render("Rak  wins"));  // rendered once, then kept
  EXPECT_GT(text.render("BRAKMOR", kWhite100).height(), text.render("BRAKMOR").height());
}

}  // namespace
}  // namespace brakmor::test
