/*
 * Runs a small Yes/No question over the fight: take() turns one reading of the input into an
 * answer, and draw() paints the box as take() left it. Both work out their rectangles from the
 * window width through entry_area(), so the words stand where the clicks count. While the box is
 * closed, take() answers None and draw() paints nothing.
 */
#include "igra/leave_match_box.h"

#include <optional>

#include "platform/veil.h"

namespace brakmor {

namespace {

// Under the health bars and over the fighters' heads, where a jump does not reach.
constexpr int kBoxWidth = 420, kBoxHeight = 104, kBoxTop = 104;
constexpr int kEntryWidth = 150, kEntryTop = 50;
constexpr std::uint8_t kPanelOpacity = 215;
constexpr TextStyle kQuestionStyle{30, 255, 255, 255};
constexpr TextStyle kEntryStyle{30, 255, 255, 255};
constexpr TextStyle kHighlightStyle{30, 255, 210, 60};

}  // namespace

LeaveMatchBox::Area LeaveMatchBox::box_area(int window_width) {
  const int left = (window_width - kBoxWidth) / 2;
  return {left, kBoxTop, left + kBoxWidth, kBoxTop + kBoxHeight};
}

// In a window 800 wide the box spans x 190..610, so Yes takes x 230..380 and No 420..570, both at
// y 154..208.
LeaveMatchBox::Area LeaveMatchBox::entry_area(Entry entry, int window_width) {
  const Area box = box_area(window_width);
  const int middle = (box.left + box.right) / 2;
  const int left = entry == Entry::Yes ? middle - 20 - kEntryWidth : middle + 20;
  return {left, box.top + kEntryTop, left + kEntryWidth, box.bottom};
}

LeaveMatchBox::Answer LeaveMatchBox::take(const MenuInput& in, int window_width) {
  changed_ = false;
  if (!open_) return Answer::None;
  const Entry was = entry_;
  // Several arrows fresh at once still flip the highlight only once.
  if (in.fresh(Key::Left) || in.fresh(Key::Right) || in.fresh(Key::Up) || in.fresh(Key::Down))
    entry_ = entry_ == Entry::Yes ? Entry::No : Entry::Yes;
  std::optional<Entry> clicked;
  for (Entry e : {Entry::Yes, Entry::No}) {
    const Area at = entry_area(e, window_width);
    // A resting pointer is ignored, or it would undo the arrows' choice at each call.
    if (in.pointer_moved() && in.pointer_in(at.left, at.right, at.top, at.bottom)) entry_ = e;
    if (in.clicked_guarded(at.left, at.right, at.top, at.bottom)) clicked = e;
  }
  // A click outranks Escape, and Escape outranks Return or Space on a highlighted Yes.
  Answer answer = Answer::None;
  if (clicked)
    answer = *clicked == Entry::Yes ? Answer::Leave : Answer::Stay;
  else if (in.fresh(Key::Escape))
    answer = Answer::Stay;
  else if (in.choose())
    answer = entry_ == Entry::Yes ? Answer::Leave : Answer::Stay;
  if (answer != Answer::None) open_ = false;
  // Compared with the highlight at entry, so a flip the pointer undoes in the same call is no
  // change.
  changed_ = answer != Answer::None || entry_ != was;
  return answer;
}

void LeaveMatchBox::draw(Canvas& on, TextRenderer& text, int window_width) {
  if (!open_) return;
  const Area box = box_area(window_width);
  // Built at the first draw and kept, since its size does not depend on the window.
  if (panel_.empty()) panel_ = veil_picture(kBoxWidth, kBoxHeight, kPanelOpacity);
  on.draw(panel_, box.left, box.top);
  const Picture& question = text.render("Leave the match?", kQuestionStyle);
  on.draw(question, (box.left + box.right - question.width()) / 2, box.top + 8);
  for (Entry e : {Entry::Yes, Entry::No}) {
    const Picture& words = text.render(e == Entry::Yes ? "Yes" : "No", e == entry_ ? kHighlightStyle : kEntryStyle);
    const Area at = entry_area(e, window_width);
    on.draw(words, (at.left + at.right - words.width()) / 2, at.top + 4);
  }
}

}  // namespace brakmor
