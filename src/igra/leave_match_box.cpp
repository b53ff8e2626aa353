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

// A press that arrived in this drain, or a key down now that was up at the drain before.
bool fresh(const Input& now, const Input& before, Key key) {
  return now.key_pressed[static_cast<std::size_t>(key)] || (now.down(key) && !before.down(key));
}

}  // namespace

LeaveMatchBox::Area LeaveMatchBox::box_area(int window_width) {
  const int left = (window_width - kBoxWidth) / 2;
  return {left, kBoxTop, left + kBoxWidth, kBoxTop + kBoxHeight};
}

LeaveMatchBox::Area LeaveMatchBox::entry_area(Entry entry, int window_width) {
  const Area box = box_area(window_width);
  const int middle = (box.left + box.right) / 2;
  const int left = entry == Entry::Yes ? middle - 20 - kEntryWidth : middle + 20;
  return {left, box.top + kEntryTop, left + kEntryWidth, box.bottom};
}

LeaveMatchBox::Answer LeaveMatchBox::take(const Input& now, const Input& before, int window_width) {
  changed_ = false;
  if (!open_) return Answer::None;
  const Entry was = entry_;
  if (fresh(now, before, Key::Left) || fresh(now, before, Key::Right) || fresh(now, before, Key::Up) ||
      fresh(now, before, Key::Down))
    entry_ = entry_ == Entry::Yes ? Entry::No : Entry::Yes;
  const bool pointer_moved = now.pointer_x != before.pointer_x || now.pointer_y != before.pointer_y;
  const bool click = now.button_pressed || (now.button_held && !before.left_button());
  std::optional<Entry> clicked;
  for (Entry e : {Entry::Yes, Entry::No}) {
    if (!entry_area(e, window_width).holds(now.pointer_x, now.pointer_y)) continue;
    if (pointer_moved) entry_ = e;
    if (click) clicked = e;
  }
  Answer answer = Answer::None;
  if (clicked)
    answer = *clicked == Entry::Yes ? Answer::Leave : Answer::Stay;
  else if (fresh(now, before, Key::Escape))
    answer = Answer::Stay;
  else if (fresh(now, before, Key::Return) || fresh(now, before, Key::Space))
    answer = entry_ == Entry::Yes ? Answer::Leave : Answer::Stay;
  if (answer != Answer::None) open_ = false;
  changed_ = answer != Answer::None || entry_ != was;
  return answer;
}

void LeaveMatchBox::draw(Canvas& on, TextRenderer& text, int window_width) {
  if (!open_) return;
  const Area box = box_area(window_width);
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
