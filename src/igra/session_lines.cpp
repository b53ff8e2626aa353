#include "igra/session_lines.h"

#include <algorithm>

#include "igra/game_state.h"

namespace brakmor {

namespace {

// The largest size that fits the window with a margin on each side; long words (a long host name) get
// smaller rather than cut.
constexpr int kSizes[] = {30, 24, 20, 16};
constexpr int kMargin = 10;

const Picture& fitted(TextRenderer& text, const std::string& words, int width, int margin) {
  for (int size : kSizes) {
    const Picture& p = text.render(words, TextStyle{size, 255, 255, 255});
    if (p.width() <= width - 2 * margin) return p;
  }
  return text.render(words, TextStyle{kSizes[std::size(kSizes) - 1], 255, 255, 255});
}

// Where the free rows of each screen begin: the selection's and the fight's top 50 rows hold nothing
// (the title and the health bars start lower; the leave box lies under the bars), and the main menu's
// title ends at row 124 while its first entry starts at 250.
constexpr int kTopBand = 6, kMenuTop = 140, kLineStep = 45;

}  // namespace

void SessionLines::draw(Canvas& on, TextRenderer& text, int screen, int width, int corner) const {
  if (empty()) return;
  const auto centred = [&](const std::string& words, int y, int margin) {
    const Picture& p = fitted(text, words, width, margin);
    on.draw(p, (width - p.width()) / 2, y);
  };
  // One line where the room holds one: the news first, as the player has not seen it yet.
  const std::string& first = news_.empty() ? status_ : news_;
  switch (screen) {
    case kCharacterSelection:
    case kFightScreen:
      centred(first, kTopBand, std::max(kMargin, corner));
      return;
    default:
      if (!news_.empty()) centred(news_, kMenuTop, kMargin);
      if (!status_.empty()) centred(status_, kMenuTop + (news_.empty() ? 0 : kLineStep), kMargin);
  }
}

}  // namespace brakmor
