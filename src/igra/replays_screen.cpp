#include "igra/replays_screen.h"

#include <algorithm>
#include <array>

#include "platform/picture.h"
#include "platform/veil.h"

namespace brakmor {

namespace {

struct Box {
  int left, right, top, bottom;
  bool under(const MenuInput& in) const { return in.pointer_in(left, right, top, bottom); }
  bool clicked(const MenuInput& in) const { return in.clicked_guarded(left, right, top, bottom); }
};

constexpr TextStyle kRowStyle{20, 255, 255, 255};
constexpr TextStyle kRowHighlight{20, 255, 220, 60};
constexpr TextStyle kRowUnreadable{20, 170, 170, 170};
constexpr TextStyle kNoteStyle{24, 255, 255, 255};
constexpr TextStyle kActionHighlight{50, 255, 220, 60};
constexpr TextStyle kCornerStyle{28, 255, 220, 60};
constexpr TextStyle kCounterStyle{24, 255, 255, 255};
constexpr TextStyle kControlStyle{28, 255, 255, 255};

// Back stands where no main-menu entry is, so a press held on from it lands on nothing there.
constexpr Box kBack{40, 240, 20, 90};
constexpr int kListTop = 130;
constexpr int kRowStep = 34;
// The columns of a row: when, fighters, outcome, length, online, kept.
constexpr int kColumns[] = {40, 265, 430, 570, 630, 715};
// Under the list: the actions on the highlighted row, or the delete's question.
constexpr int kActionsFromBottom = 110;
constexpr int kMessageFromBottom = 45;
constexpr int kActionX[] = {60, 300, 560};
constexpr int kActionWidth = 220;
constexpr int kWatch = 0, kKeep = 1, kDelete = 2;
constexpr int kYes = 1, kNo = 2;
// A replay runs 1 tick in 4 or 2 of ours at the slow speeds, 1, 2 or 4 per tick of ours at the others.
struct Speed {
  const char* name;
  int every;     // our ticks per replay tick
  int per_tick;  // replay ticks per tick of ours
};
constexpr Speed kSpeeds[] = {{"1/4", 4, 1}, {"1/2", 2, 1}, {"1", 1, 1}, {"2", 1, 2}, {"4", 1, 4}};
constexpr int kSpeedCount = static_cast<int>(std::size(kSpeeds));
// The watching controls for the mouse, along the bottom.
constexpr const char* kControlNames[] = {"Back", "Pause", "Step", "Slower", "Faster"};
constexpr int kControlX[] = {20, 170, 330, 460, 620};
constexpr int kControlWidth = 130;
// Above the players' keys, which a fight shows faintly over its first seconds.
constexpr int kControlsFromBottom = 110;
constexpr int kCornerVeilWidth = 600, kCornerVeilHeight = 84;
constexpr int kControlsVeilWidth = 780, kControlsVeilHeight = 50;
constexpr std::uint8_t kVeilOpacity = 140;

Box action_box(int action, int height) {
  const int top = height - kActionsFromBottom;
  return {kActionX[action], kActionX[action] + kActionWidth, top, top + 70};
}
Box control_box(int control, int height) {
  const int top = height - kControlsFromBottom;
  return {kControlX[control], kControlX[control] + kControlWidth, top, top + 50};
}

}  // namespace

int ReplaysScreen::rows_in_view() const {
  return std::max(1, (game_.height - kListTop - kActionsFromBottom - 2 * kRowStep) / kRowStep);
}

void ReplaysScreen::reload() {
  entries_ = shelf_.list();
  ReplaysState& s = state();
  s.row = std::clamp(s.row, 0, std::max(0, static_cast<int>(entries_.size()) - 1));
  keep_row_in_view();
}

void ReplaysScreen::keep_row_in_view() {
  ReplaysState& s = state();
  const int rows = rows_in_view();
  if (s.row < s.top) s.top = s.row;
  if (s.row >= s.top + rows) s.top = s.row - rows + 1;
  s.top = std::clamp(s.top, 0, std::max(0, static_cast<int>(entries_.size()) - rows));
}

std::string ReplaysScreen::highlighted_entry() const {
  if (!game_.replays || !game_.cursor.shown_on(kReplays)) return "";
  const ReplaysState& s = state();
  if (s.watching) return "";
  if (s.confirming_delete) return s.action == kYes ? "Yes" : "No";
  static constexpr const char* kActionNames[] = {"Watch", "Keep", "Delete"};
  return kActionNames[s.action];
}

std::optional<long> ReplaysScreen::watched_tick() const {
  if (!viewer_) return std::nullopt;
  return viewer_->ticks_run();
}

std::string ReplaysScreen::speed_name() const {
  return game_.replays ? kSpeeds[std::clamp(state().speed, 0, kSpeedCount - 1)].name : "";
}

void ReplaysScreen::watch_alone(const std::string& file) {
  alone_ = file;
  game_.current = kReplays;
  game_.replays.emplace();
  start_watching(file);
  if (!viewer_) game_.running = false;
}

std::optional<int> ReplaysScreen::replays(const Picture& bg) {
  if (!game_.replays) {
    // Just opened: the folder as it is now, the first row highlighted.
    game_.replays.emplace();
    message_.clear();
    reload();
  }
  game_.cursor.enter(kReplays);
  const MenuInput in = game_.menu_input();
  if (state().watching) {
    const std::optional<int> next = watch_tick(in);
    if (state().watching) draw_watched();
    if (!state().watching && game_.running) draw_list(bg);
    return next;
  }
  const std::optional<int> next = list_tick(in);
  draw_list(bg);
  return next;
}

std::optional<int> ReplaysScreen::list_tick(const MenuInput& in) {
  ReplaysState& s = state();
  MenuCursor& cursor = game_.cursor;
  const int count = static_cast<int>(entries_.size());
  const int height = game_.height;

  if (s.confirming_delete) {
    const bool left = in.fresh(Key::Left), right = in.fresh(Key::Right);
    if (left || right) {
      s.action = s.action == kYes ? kNo : kYes;
      cursor.keys_place_arrow = true;
    }
    int answer = 0;
    if (in.choose()) answer = s.action;
    if (in.fresh(Key::Escape)) answer = kNo;
    for (int a : {kYes, kNo})
      if (action_box(a, height).clicked(in)) answer = a;
    if (answer == 0) return std::nullopt;
    game_.sound_cues.start("menu_click");
    s.confirming_delete = false;
    s.action = kWatch;
    if (answer == kYes && s.row < count) {
      message_ = shelf_.remove(entries_[static_cast<std::size_t>(s.row)].file);
      reload();
    }
    return std::nullopt;
  }

  if (in.fresh(Key::Escape) || kBack.clicked(in)) {
    game_.sound_cues.start("menu_click");
    // The menu's arrow follows what left: Escape shows it, a click leaves it to the mouse. What else
    // the player did here leaves no trace on the rest of the game, so a recorded session plays back
    // the same whatever the folder held.
    cursor.keys_place_arrow = in.fresh(Key::Escape);
    return kMainMenu;
  }
  // The keys: Up / Down over the rows, round the ends; Left / Right over the actions.
  if (count > 0 && cursor.step(s.row, count, in)) keep_row_in_view();
  const int by = (in.fresh(Key::Right) ? 1 : 0) - (in.fresh(Key::Left) ? 1 : 0);
  if (by != 0) {
    s.action = (s.action + by + 3) % 3;
    cursor.keys_place_arrow = true;
  }
  if (in.choose()) {
    cursor.keys_place_arrow = true;
    act(s.action);
    return std::nullopt;
  }
  // The mouse: a row is highlighted by a click, and watched by a second one; the page markers scroll.
  const int rows = rows_in_view();
  for (int i = s.top; i < std::min(count, s.top + rows); ++i) {
    const int y = kListTop + (i - s.top) * kRowStep;
    if (!Box{kColumns[0], game_.width - 20, y, y + kRowStep}.clicked(in)) continue;
    if (i == s.row) {
      act(kWatch);
    } else {
      s.row = i;
      game_.sound_cues.start("menu_click");
    }
    return std::nullopt;
  }
  const int below = kListTop + rows * kRowStep;
  if (s.top > 0 && Box{game_.width - 260, game_.width - 20, kListTop - 34, kListTop}.clicked(in)) {
    s.top = std::max(0, s.top - rows);
    s.row = std::min(s.row, s.top + rows - 1);
  }
  if (s.top + rows < count && Box{game_.width - 260, game_.width - 20, below, below + 34}.clicked(in)) {
    s.top = std::min(count - rows, s.top + rows);
    s.row = std::max(s.row, s.top);
  }
  for (int a : {kWatch, kKeep, kDelete})
    if (action_box(a, height).clicked(in)) act(a);
  return std::nullopt;
}

void ReplaysScreen::act(int action) {
  ReplaysState& s = state();
  game_.sound_cues.start("menu_click");
  if (s.row >= static_cast<int>(entries_.size())) return;
  const ShelfEntry& entry = entries_[static_cast<std::size_t>(s.row)];
  s.action = action;
  if (action == kWatch) {
    start_watching(entry.file);
  } else if (action == kKeep) {
    message_ = shelf_.set_kept(entry.file, !entry.kept);
    reload();
  } else if (action == kDelete) {
    s.confirming_delete = true;
    s.action = kNo;
  }
}

void ReplaysScreen::start_watching(const std::string& file) {
  std::string why;
  viewer_ = shelf_.watch(file, why);
  if (!viewer_) {
    message_ = why;
    return;
  }
  message_.clear();
  ReplaysState& s = state();
  s.watching = true;
  s.paused = false;
  s.speed = 2;
  s.slow_count = 0;
  // Its first frame shows at once.
  viewer_->step();
}

void ReplaysScreen::stop_watching() {
  viewer_.reset();
  state().watching = false;
  if (!alone_.empty()) game_.running = false;
}

std::optional<int> ReplaysScreen::watch_tick(const MenuInput& in) {
  ReplaysState& s = state();
  const int height = game_.height;
  auto control = [&](int c) { return control_box(c, height).clicked(in); };
  // Space and Escape leave, as they always left a replay watched from the command line; the controls
  // take keys that did nothing there.
  if (in.fresh(Key::Escape) || in.fresh(Key::Space) || control(0)) {
    game_.sound_cues.start("menu_click");
    stop_watching();
    return std::nullopt;
  }
  if (in.fresh(Key::Return) || control(1)) s.paused = !s.paused;
  if (in.fresh(Key::Up) || control(4)) s.speed = std::min(s.speed + 1, kSpeedCount - 1);
  if (in.fresh(Key::Down) || control(3)) s.speed = std::max(s.speed - 1, 0);
  // A single step pauses first, so that it shows one tick and stays there.
  const bool single = in.fresh(Key::Right) || control(2);
  if (single) s.paused = true;

  int ticks = 0;
  if (single) {
    ticks = 1;
  } else if (!s.paused) {
    const Speed& speed = kSpeeds[s.speed];
    if (++s.slow_count >= speed.every) {
      s.slow_count = 0;
      ticks = speed.per_tick;
    }
  }
  for (int i = 0; i < ticks; ++i)
    if (!viewer_->step()) {
      // The end returns to the list; a replay watched alone stays on its last frame until it is left.
      if (alone_.empty()) {
        stop_watching();
        return std::nullopt;
      }
      s.paused = true;
      break;
    }
  for (const std::string_view sound : viewer_->take_sounds()) game_.sound_cues.start(sound);
  return std::nullopt;
}

void ReplaysScreen::draw_watched() const {
  const Picture& frame = viewer_->frame();
  const int width = game_.width, height = game_.height;
  kit_.screen.fill_black(0, 0, width, height);
  kit_.screen.draw(frame, (width - frame.width()) / 2, (height - frame.height()) / 2);

  const ReplaysState& s = state();
  // The words stand on dimmed strips, readable over any fight.
  if (corner_veil_.empty()) corner_veil_ = veil_picture(kCornerVeilWidth, kCornerVeilHeight, kVeilOpacity);
  if (controls_veil_.empty()) controls_veil_ = veil_picture(kControlsVeilWidth, kControlsVeilHeight, kVeilOpacity);
  kit_.screen.draw(corner_veil_, 0, 0);
  kit_.screen.draw(controls_veil_, 0, height - kControlsFromBottom - 5);
  kit_.screen.draw(kit_.text.render("Replay", kCornerStyle), 20, 12);
  const long tick = viewer_->ticks_run();
  const long seconds = tick / 20;
  std::string counter = "tick " + std::to_string(tick) + " / " + std::to_string(viewer_->length()) + "   " +
                        std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                        std::to_string(seconds % 60) + "   x" + kSpeeds[s.speed].name;
  if (s.paused) counter += "   paused";
  // Drawn a character at a time: the text cache keeps every text it renders, and the counter changes
  // every tick.
  int x = 20;
  for (char c : counter) {
    const Picture& glyph = kit_.text.render(std::string(1, c == ' ' ? '-' : c), kCounterStyle);
    if (c != ' ') kit_.screen.draw(glyph, x, 46);
    x += glyph.width();
  }
  for (int c = 0; c < static_cast<int>(std::size(kControlNames)); ++c) {
    const char* name = c == 1 && s.paused ? "Go on" : kControlNames[c];
    const Box box = control_box(c, height);
    kit_.screen.draw(kit_.text.render(name, kControlStyle), box.left, box.top);
  }
}

void ReplaysScreen::draw_row(const ShelfEntry& entry, int y, bool highlighted) const {
  const TextStyle style = highlighted ? kRowHighlight : kRowStyle;
  auto cell = [&](int column, const std::string& text, TextStyle with) {
    if (!text.empty()) kit_.screen.draw(kit_.text.render(text, with), kColumns[column], y);
  };
  cell(0, entry.when, style);
  if (!entry.unreadable.empty()) {
    cell(1, "unreadable: " + entry.unreadable, highlighted ? kRowHighlight : kRowUnreadable);
  } else {
    cell(1, entry.fighters, style);
    cell(2, entry.outcome, style);
    cell(3, entry.length, style);
    cell(4, entry.online ? "online" : "", style);
  }
  cell(5, entry.kept ? "kept" : "", style);
}

void ReplaysScreen::draw_list(const Picture& bg) const {
  kit_.draw_background(bg, 0);
  kit_.screen.draw(kit_.words("Replays"), game_.width / 2 - 100, 30);
  kit_.screen.draw(kit_.words("Back"), kBack.left + 20, kBack.top + 5);
  const ReplaysState& s = state();
  const int count = static_cast<int>(entries_.size());
  const int rows = rows_in_view();
  if (count == 0) kit_.screen.draw(kit_.text.render("No replays kept yet", kNoteStyle), kColumns[0], kListTop);
  for (int i = s.top; i < std::min(count, s.top + rows); ++i)
    draw_row(entries_[static_cast<std::size_t>(i)], kListTop + (i - s.top) * kRowStep, i == s.row);
  if (s.top > 0) kit_.screen.draw(kit_.text.render("more above", kNoteStyle), game_.width - 250, kListTop - 30);
  if (s.top + rows < count)
    kit_.screen.draw(kit_.text.render("more below", kNoteStyle), game_.width - 250, kListTop + rows * kRowStep + 4);

  const int height = game_.height;
  const bool keys = game_.cursor.shown_on(kReplays);
  auto action = [&](int a, const std::string& name) {
    const Box box = action_box(a, height);
    kit_.screen.draw(kit_.text.render(name, keys && s.action == a ? kActionHighlight : kWhite50), box.left, box.top);
  };
  if (s.confirming_delete) {
    kit_.screen.draw(kit_.words("Delete?"), kActionX[0], height - kActionsFromBottom);
    action(kYes, "Yes");
    action(kNo, "No");
  } else if (count > 0) {
    const bool kept = s.row < count && entries_[static_cast<std::size_t>(s.row)].kept;
    action(kWatch, "Watch");
    action(kKeep, kept ? "Unkeep" : "Keep");
    action(kDelete, "Delete");
  }
  if (!message_.empty())
    kit_.screen.draw(kit_.text.render(message_, kNoteStyle), kColumns[0], height - kMessageFromBottom);
}

namespace {

class EmptyShelf final : public ReplayShelf {
 public:
  std::vector<ShelfEntry> list() override { return {}; }
  std::string set_kept(const std::string&, bool) override { return "no such replay"; }
  std::string remove(const std::string&) override { return "no such replay"; }
  std::unique_ptr<ReplayViewer> watch(const std::string&, std::string& why) override {
    why = "no such replay";
    return nullptr;
  }
};

}  // namespace

ReplayShelf& no_replays() {
  static EmptyShelf shelf;
  return shelf;
}

}  // namespace brakmor
