/*
 * Runs the Online menu as a small state machine over the pages kept in game_.online. Each tick
 * online() makes sure that state exists, update() takes typing, keys and clicks, and the page is
 * drawn from the result. The highlight, the clicks, the arrow and choose() share one index into
 * the list that entries() builds, so the order there and the index arithmetic in choose() and
 * keypad_entry() have to agree. A choice that needs the network only leaves a request in `asked`;
 * the answer comes back through failed() and connecting().
 */
#include "igra/online_screen.h"

#include <algorithm>
#include <cctype>

#include "common/online_address.h"

namespace brakmor {

namespace {

// The lines a player reads on the pages, and the line saying why a try failed, in its own colour.
constexpr TextStyle kLine{30, 255, 255, 255};
constexpr TextStyle kSmall{24, 255, 255, 255};
constexpr TextStyle kProblem{24, 255, 190, 90};
constexpr TextStyle kField{40, 255, 255, 255};

// The rows of the pages. The rows above 240 are the session's: its status and the router's news.
constexpr int kEntryLeft = 100, kEntryRight = 400, kEntryHeight = 100;
constexpr int kChoiceTops[] = {250, 400, 550};
constexpr int kHostLinesTop = 250, kHostLineStep = 40, kHostLinesShown = 6;
constexpr int kJoinLabelTop = 236, kFieldLeft = 100, kFieldRight = 700, kFieldTop = 280, kFieldBottom = 340;
constexpr int kProblemTop = 348, kRecentTop = 390, kRecentStep = 42;
constexpr int kJoinBackTop = 600;
// An address is short; a longer text is no address anyone types.
constexpr std::size_t kLongestAddress = 64;
// The keypad for a pad (or the mouse): the arrows pick a key, A (Return) or a click presses it. Two rows
// right of Back, each key a box.
constexpr const char* kKeypad[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ".", ":", "Del", "OK"};
constexpr int kKeypadKeys = static_cast<int>(std::size(kKeypad));
constexpr int kKeypadColumns = 7, kKeyWidth = 50, kKeyHeight = 45;
constexpr int kKeypadLeft = 420, kKeypadTop = 600;
constexpr int kKeypadRight = kKeypadLeft + kKeypadColumns * kKeyWidth;
// The 2 is the number of rows that 14 keys fill at 7 columns, so the box ends at x 770 and y 690.
// Another key would start a third row outside the box that entries() makes clickable.
constexpr int kKeypadBottom = kKeypadTop + 2 * kKeyHeight;
// Indices into kKeypad: press_key() tells Del and OK from the characters by position, so a change
// to the order of the labels has to be made here too.
constexpr int kDeleteKey = 12, kOkKey = 13;

// Keys count row by row from 0: key 9 is column 2 of row 1, so its left is 420 + 2 * 50 = 520 and
// its top 600 + 45 = 645.
int key_left(int key) { return kKeypadLeft + (key % kKeypadColumns) * kKeyWidth; }
int key_top(int key) { return kKeypadTop + (key / kKeypadColumns) * kKeyHeight; }

// Taking an unsigned char matters: std::isalnum is undefined for negative values other than EOF,
// which a plain char above 127 can become.
bool address_character(unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_' || c == ':'; }

}  // namespace

// Built anew on each call, since the Join page grows with the recent addresses: with three of them
// the address is entry 0, the recents 1 to 3, the keypad 4 and Back 5.
std::vector<OnlineScreen::Entry> OnlineScreen::entries() const {
  std::vector<Entry> list;
  const auto entry = [&](std::string name, int top) {
    list.push_back({std::move(name), kEntryLeft, kEntryRight, top, top + kEntryHeight});
  };
  switch (state().page) {
    case OnlinePage::Choice:
      entry("Host", kChoiceTops[0]);
      entry("Join", kChoiceTops[1]);
      entry("Back", kChoiceTops[2]);
      break;
    case OnlinePage::Hosting:
      entry("Cancel", kChoiceTops[2]);
      break;
    case OnlinePage::Join:
      list.push_back({"address", kFieldLeft, kFieldRight, kFieldTop, kFieldBottom});
      for (std::size_t i = 0; i < recent_.size(); ++i) {
        const int top = kRecentTop + static_cast<int>(i) * kRecentStep;
        list.push_back({"recent " + std::to_string(i + 1), kFieldLeft, kFieldRight, top, top + kRecentStep});
      }
      list.push_back({"keypad", kKeypadLeft, kKeypadRight, kKeypadTop, kKeypadBottom});
      // The way back is the last entry on each page, because update() turns Escape into count - 1.
      entry(state().connecting ? "Cancel" : "Back", kJoinBackTop);
      break;
  }
  return list;
}

std::string OnlineScreen::highlighted_entry() const {
  if (!game_.online || !game_.cursor.shown_on(kOnline)) return "";
  const std::vector<Entry> list = entries();
  const auto at = static_cast<std::size_t>(game_.cursor.highlight);
  // The highlight can outlast the list it was set on, for example when set_recent() brings fewer
  // addresses between ticks, so it is checked before it is used as an index.
  return at < list.size() ? list[at].name : "";
}

void OnlineScreen::failed(OnlinePage page, const std::string& problem, const std::string& address) {
  if (!game_.online) return;
  // to_page() clears the problem and the waiting flag, so the reason has to be stored after it. An
  // empty address leaves the field as the player had it.
  to_page(page);
  state().problem = problem;
  if (!address.empty()) state().address = address;
}

void OnlineScreen::connecting() {
  if (!game_.online) return;
  state().connecting = true;
}

void OnlineScreen::to_page(OnlinePage page) {
  OnlineMenuState& s = state();
  // A highlight means nothing on another page's list, so it starts again at the first entry; a
  // return to the same page, as after a failed join, keeps its place.
  if (s.page != page) game_.cursor.highlight = 0;
  s.page = page;
  s.connecting = false;
  s.problem.clear();
}

std::optional<int> OnlineScreen::online(const Picture& bg) {
  // state() dereferences this without a check, so it has to exist before update() and draw() run;
  // failed() and connecting() can come earlier and test for it themselves.
  if (!game_.online) game_.online.emplace();
  const std::optional<int> next = update(game_.menu_input());
  // Drawn after the input is taken, so a page chosen in this tick shows at once.
  draw(bg);
  return next;
}

void OnlineScreen::draw(const Picture& bg) const {
  kit_.draw_background(bg, 0);
  kit_.screen.draw(kit_.words("Online"), game_.width / 2 - 80, 50);
  draw_page();
  const MenuInput in = game_.menu_input();
  const std::vector<Entry> list = entries();
  const Picture& arrow = kit_.pictures.choise_arrow;
  // The arrow stands 50 px left of its entry, as on the main menu; beside a line, in its middle.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Entry& e = list[i];
    const bool keys_here = game_.cursor.keys_place_arrow && static_cast<std::size_t>(game_.cursor.highlight) == i;
    const bool pointer_here = !game_.cursor.keys_place_arrow && in.pointer_in(e.left, e.right, e.top, e.bottom);
    const int height = e.bottom - e.top;
    // A full-height entry gets the arrow 10 below its top, a lower one gets it centred: for the
    // address box, 60 high, an arrow 40 high would stand at 280 + 10 = 290.
    const int y = height >= kEntryHeight ? e.top + 10 : e.top + (height - arrow.height()) / 2;
    if (keys_here || pointer_here) kit_.screen.draw(arrow, e.left - 50, y);
  }
}

void OnlineScreen::draw_page() const {
  const OnlineMenuState& s = state();
  // Empty words are skipped here, so the pages can pass the problem line without asking whether
  // there is one.
  const auto line = [&](const std::string& words, TextStyle style, int x, int y) {
    if (!words.empty()) kit_.screen.draw(kit_.text.render(words, style), x, y);
  };
  switch (s.page) {
    case OnlinePage::Choice:
      for (const Entry& e : entries()) kit_.screen.draw(kit_.words(e.name), e.left, e.top);
      line(s.problem, kProblem, kEntryLeft, kChoiceTops[2] + kEntryHeight + 10);
      break;
    case OnlinePage::Hosting: {
      line("Tell a friend to join one of these:", kLine, kEntryLeft, kHostLinesTop);
      // Six rows are what fits: the last is drawn at 250 + 6 * 40 = 490, above Cancel at 550.
      // Further addresses are not shown.
      const int shown = std::min(static_cast<int>(host_addresses_.size()), kHostLinesShown);
      for (int i = 0; i < shown; ++i)
        line(host_addresses_[static_cast<std::size_t>(i)], kLine, kEntryLeft + 30,
             kHostLinesTop + (i + 1) * kHostLineStep);
      if (host_addresses_.empty())
        line("(this machine has no network address)", kLine, kEntryLeft + 30, kHostLinesTop + kHostLineStep);
      kit_.screen.draw(kit_.words("Cancel"), kEntryLeft, kChoiceTops[2]);
      break;
    }
    case OnlinePage::Join: {
      line("HOST or HOST:PORT, then Return. Ctrl+V pastes.", kSmall, kFieldLeft, kJoinLabelTop);
      kit_.screen.fill_black(kFieldLeft, kFieldTop, kFieldRight - kFieldLeft, kFieldBottom - kFieldTop);
      // The underscore stands for a caret; it goes away while a join waits, when update() takes no
      // typing.
      line(s.connecting ? s.address : s.address + "_", kField, kFieldLeft + 10, kFieldTop + 6);
      line(s.problem, kProblem, kFieldLeft, kProblemTop);
      for (std::size_t i = 0; i < recent_.size(); ++i)
        line(recent_[i], kLine, kFieldLeft + 10, kRecentTop + static_cast<int>(i) * kRecentStep + 4);
      kit_.screen.draw(kit_.words(s.connecting ? "Cancel" : "Back"), kEntryLeft, kJoinBackTop);
      draw_keypad();
      break;
    }
  }
}

void OnlineScreen::draw_keypad() const {
  const OnlineMenuState& s = state();
  const bool keys_on_it = game_.cursor.keys_place_arrow && game_.cursor.highlight == keypad_entry();
  for (int key = 0; key < kKeypadKeys; ++key) {
    kit_.screen.fill_black(key_left(key) + 2, key_top(key) + 2, kKeyWidth - 4, kKeyHeight - 4);
    // The key the arrows point at stands out in the line colour.
    const TextStyle style = keys_on_it && key == s.keypad_key ? kProblem : kSmall;
    const Picture& label = kit_.text.render(kKeypad[key], style);
    kit_.screen.draw(label, key_left(key) + (kKeyWidth - label.width()) / 2,
                     key_top(key) + (kKeyHeight - label.height()) / 2);
  }
}

// The address and the recents come before the keypad: with two recents it is entry 3.
int OnlineScreen::keypad_entry() const { return static_cast<int>(recent_.size()) + 1; }

// Characters and Del go through edit() as typed ones do, so the keypad keeps the same limits and
// messages as the keyboard.
void OnlineScreen::press_key(int key) {
  if (key == kOkKey) {
    ask_to_join(state().address);
  } else if (key == kDeleteKey) {
    edit("", 1);
  } else {
    edit(kKeypad[key], 0);
  }
}

std::optional<int> OnlineScreen::update(const MenuInput& in) {
  MenuCursor& cursor = game_.cursor;
  OnlineMenuState& s = state();
  // A request lasts one tick: it is cleared before this tick's choice can set another, so it has
  // to be read between two updates.
  s.asked = OnlineAsk::Nothing;
  cursor.enter(kOnline);
  // Typing is taken before the choice, so a Return in the same tick joins with the characters that
  // arrived beside it.
  if (s.page == OnlinePage::Join && !s.connecting) type(in.now());

  const std::vector<Entry> list = entries();
  const int count = static_cast<int>(list.size());
  // The list may have become shorter since the last tick, and step() and choose() need an index
  // within it.
  if (cursor.highlight >= count) cursor.highlight = 0;
  cursor.step(cursor.highlight, count, in);
  if (s.page == OnlinePage::Join) {
    // Left and Right walk the keypad's keys while its arrow is on it; a click picks the key it is on.
    if (cursor.highlight == keypad_entry()) {
      const int by = (in.fresh(Key::Right) ? 1 : 0) - (in.fresh(Key::Left) ? 1 : 0);
      if (by != 0) cursor.keys_place_arrow = true;
      // Adding the key count keeps the sum from going negative: Left from key 0 gives (0 - 1 + 14)
      // % 14 = 13, the OK key.
      s.keypad_key = (s.keypad_key + by + kKeypadKeys) % kKeypadKeys;
    }
    // This has to come before the entries are tested: the same click also lands in the keypad's
    // entry, and choose() then presses whatever key is picked by now.
    for (int key = 0; key < kKeypadKeys; ++key)
      if (in.clicked_guarded(key_left(key), key_left(key) + kKeyWidth, key_top(key), key_top(key) + kKeyHeight))
        s.keypad_key = key;
  }
  std::optional<int> chosen;
  for (int i = 0; i < count && !chosen; ++i) {
    const Entry& e = list[static_cast<std::size_t>(i)];
    if (in.clicked_guarded(e.left, e.right, e.top, e.bottom)) {
      chosen = i;
      cursor.highlight = i;
      cursor.keys_place_arrow = false;
    }
  }
  // Return chooses; Space too, except where it would be typed.
  const bool chose = in.fresh(Key::Return) || (s.page != OnlinePage::Join && in.fresh(Key::Space));
  if (!chosen && chose) {
    chosen = cursor.highlight;
    cursor.keys_place_arrow = true;
  }
  // Read last, so Escape wins over a click or a Return in the same tick.
  if (in.fresh(Key::Escape)) {
    cursor.keys_place_arrow = true;
    // Escape is every page's way back: Back, or Cancel while hosting or joining.
    chosen = count - 1;
  }
  if (!chosen) return std::nullopt;
  game_.sound_cues.start("menu_click");
  const std::string name = list[static_cast<std::size_t>(*chosen)].name;
  // Only this Back leaves the screen; the Join page's entry of the same name goes through choose()
  // to the Choice page.
  if (name == "Back" && s.page == OnlinePage::Choice) return kMainMenu;
  choose(*chosen);
  return std::nullopt;
}

void OnlineScreen::choose(int entry) {
  OnlineMenuState& s = state();
  switch (s.page) {
    case OnlinePage::Choice:
      // Back never gets here from this page, since update() has already returned for it, so an
      // entry other than 0 is Join.
      if (entry == 0) {
        to_page(OnlinePage::Hosting);
        // Drops the addresses of an earlier hosting, which would otherwise show until the session
        // sends new ones.
        host_addresses_.clear();
        s.asked = OnlineAsk::Host;
      } else {
        to_page(OnlinePage::Join);
      }
      return;
    case OnlinePage::Hosting:
      to_page(OnlinePage::Choice);
      s.asked = OnlineAsk::Cancel;
      return;
    case OnlinePage::Join: {
      const int recent = static_cast<int>(recent_.size());
      // Cancel follows the address, the recents and the keypad, so with three recents it is entry
      // 5.
      if (s.connecting) {
        // While a join waits, only its Cancel acts.
        if (entry == recent + 2) {
          // The page and the address stay, so the player can correct the text and try again.
          s.connecting = false;
          s.asked = OnlineAsk::Cancel;
        }
      } else if (entry == 0) {
        ask_to_join(s.address);
      } else if (entry <= recent) {
        // Recents start at entry 1, hence the - 1. The address is copied into the field first, so
        // it stands there to be edited if the join fails.
        s.address = recent_[static_cast<std::size_t>(entry - 1)];
        ask_to_join(s.address);
      } else if (entry == keypad_entry()) {
        press_key(s.keypad_key);
      } else {
        to_page(OnlinePage::Choice);
      }
      return;
    }
  }
}

void OnlineScreen::ask_to_join(const std::string& address) {
  OnlineMenuState& s = state();
  if (address.empty()) {
    s.problem = "type the host's address first";
    return;
  }
  try {
    // Called for its check alone: the result is dropped, and an AddressError becomes the problem
    // line instead of a request.
    join_address(address);
  } catch (const AddressError& e) {
    s.problem = e.what();
    return;
  }
  s.problem.clear();
  // Set at once rather than left to connecting(), so this tick's drawing already shows Cancel and
  // the next tick takes no typing.
  s.connecting = true;
  s.asked = OnlineAsk::Join;
}

// The field takes the characters an address is made of; anything else is refused with a line.
void OnlineScreen::type(const Input& now) { edit(now.typed, now.erased); }

void OnlineScreen::edit(const std::string& typed, int erased) {
  OnlineMenuState& s = state();
  // Erasing comes first, whatever the order within the tick: "host1" with one erased and "2" typed
  // becomes "host2". More erasures than characters stop at the empty field.
  for (int n = 0; n < erased && !s.address.empty(); ++n) s.address.pop_back();
  if (erased > 0) s.problem.clear();
  for (const char c : typed) {
    // A refused character is skipped and the rest still goes in: pasting "a b" adds "ab" and
    // leaves the message.
    if (!address_character(static_cast<unsigned char>(c))) {
      s.problem = "an address is letters, digits, '.', '-', '_' and ':'";
      continue;
    }
    // A paste that is too long keeps what fits up to 64 characters, and the rest is dropped.
    if (s.address.size() >= kLongestAddress) {
      s.problem = "an address is at most " + std::to_string(kLongestAddress) + " characters";
      break;
    }
    s.address += c;
    // Only the reminder to type something goes once a character is in; a refusal stays readable
    // though good characters follow it. The prefix has to match the text set in ask_to_join().
    if (s.problem.starts_with("type the host")) s.problem.clear();
  }
}

}  // namespace brakmor
