#include "igra/selection_screen.h"

#include "fighter_drawing/fighter_drawing.h"

namespace brakmor {

namespace {

// The rows the keys move over. Up/Down walk the first four, as they always have; the match's options
// are a group of their own below them, which Options (Tab, a pad's Y) moves the keys into and back out
// of, so that a player who never asks for them walks the selection as before. Each row's text is where
// the keys' arrow points; its arrows (or START's button, or an option's words) are what the mouse works.
enum class Row { FirstFighter, SecondFighter, OpponentType, Start, Rounds, Clock, Computer };
struct SelectionRow {
  const char* name;
  Row row;
};
constexpr SelectionRow kRows[] = {
    {"player one", Row::FirstFighter},
    {"opponent", Row::SecondFighter},
    {"opponent type", Row::OpponentType},
    {"START", Row::Start},
    {"rounds", Row::Rounds},
    {"clock", Row::Clock},
    {"computer", Row::Computer},
};
constexpr int kRowCount = static_cast<int>(std::size(kRows));
constexpr int kStartRow = 3;
constexpr int kFirstOption = 4;  // the options' group: kFirstOption .. kRowCount - 1
constexpr int kOptionCount = kRowCount - kFirstOption;

// Steps a roster index by one, wrapping round the roster.
int stepped(int index, int by, int count) {
  index += by;
  if (index == count) return 0;
  if (index == -1) return count - 1;
  return index;
}

const char* opponent_words(const SelectionState& s) { return s.is_II() ? " PC player" : "Second player"; }

// The match's options stand in one line below the cells, each centred in its third of the line, which
// leaves a margin at the left and room for the keys' arrow at the right even in the narrowest window; a
// click on one, or Left / Right / Return on its row, steps it to its next (or previous) value.
constexpr TextStyle kOptionStyle{24, 255, 255, 255};
constexpr int kOptionsAbove = 145;  // the line's top, this far above the window's bottom
constexpr int kOptionHeight = 30;
constexpr int kOptionsLeft = 20, kOptionsRightRoom = 70;

// Back, for the mouse, in the top-left corner, where no control, cell or word of the selection is: a
// little smaller than the menus' words, so that it stays clear of the title in the narrowest window. It
// is no row: the keys leave with Escape (a pad's B), so Up/Down walk the rows they always walked.
constexpr TextStyle kBackStyle{40, 255, 255, 255};
constexpr int kBackLeft = 10, kBackRight = 130, kBackTop = 0, kBackBottom = 65;
constexpr int kBackTextX = 20, kBackTextY = 10;

bool is_option(Row row) { return row == Row::Rounds || row == Row::Clock || row == Row::Computer; }
int option_centre(Row row, int width) {
  const int third = row == Row::Rounds ? 0 : row == Row::Clock ? 1 : 2;
  return kOptionsLeft + (width - kOptionsLeft - kOptionsRightRoom) * (2 * third + 1) / 6;
}
// Half an option's slot: a click anywhere in the slot, on the option's line, steps it.
int option_half_width(int width) { return (width - kOptionsLeft - kOptionsRightRoom) / 6; }
int options_top(int height) { return height - kOptionsAbove; }

std::string option_words(Row row, const MatchOptions& o) {
  switch (row) {
    case Row::Rounds:
      return o.rounds == 1 ? "Rounds: 1" : "Rounds: best of " + std::to_string(o.rounds);
    case Row::Clock:
      return o.clock_seconds == 0 ? "Clock: off" : "Clock: " + std::to_string(o.clock_seconds) + " s";
    case Row::Computer:
      return std::string("Computer: ") + strength_name(o.computer);
    default:
      return "";
  }
}

// The value after (by +1) or before (by -1) `now` among `choices`, round the ends.
template <typename T, std::size_t N>
T stepped_choice(const std::array<T, N>& choices, T now, int by) {
  std::size_t at = 0;
  while (at < N && choices[at] != now) ++at;
  if (at == N) return choices[0];
  return choices[(at + N + static_cast<std::size_t>(by + static_cast<int>(N))) % N];
}

void step_option(Row row, MatchOptions& o, int by) {
  if (row == Row::Rounds) o.rounds = stepped_choice(kRoundChoices, o.rounds, by);
  if (row == Row::Clock) o.clock_seconds = stepped_choice(kClockChoices, o.clock_seconds, by);
  if (row == Row::Computer) o.computer = stepped_choice(kStrengthChoices, o.computer, by);
}

void character_cell(GameState& game, const ScreenKit& kit, const Galleries& galleries, int chousen_character, int x,
                    bool have_it_choise) {
  const RosterEntry& row = kRoster[chousen_character];
  int& frame = game.selection.frame_menu_1;
  // Both cells share one counter; the shorter preview wraps it for both.
  if (frame >= row.preview.frames) frame = 0;
  kit.screen.draw(galleries.at(chousen_character).frames[frame], x, row.preview.y);
  kit.screen.draw(kit.words(std::string(row.name)), x + 100, 500);
  kit.screen.draw(kit.pictures.choise_arrow_mirror, x - 70, 400);
  kit.screen.draw(kit.pictures.choise_arrow, x - 30, 400);
  if (have_it_choise) {
    kit.screen.draw(kit.pictures.choise_arrow_mirror, x - 70, 180);
    kit.screen.draw(kit.pictures.choise_arrow, x - 30, 180);
    const bool computer = game.selection.is_II();
    kit.screen.draw(kit.words(opponent_words(game.selection)), x + (computer ? 60 : 75), 175);
  }
}

}  // namespace

void draw_selection_cells(GameState& game, const ScreenKit& kit, const Galleries& galleries, const Picture& bg,
                          bool with_switch) {
  kit.draw_background(bg, 0);
  kit.screen.draw(kit.words("Select your fighter"), game.width / 2 - 265, 50);
  SelectionState& s = game.selection;
  s.frame_menu_1 += 1;
  character_cell(game, kit, galleries, s.chousen_character_first, kLeftCell, false);
  character_cell(game, kit, galleries, s.chousen_character_second, right_cell(game.width), with_switch);
}

std::vector<std::string> SelectionScreen::entry_names() {
  std::vector<std::string> names = names_of(kRows);
  names.resize(kFirstOption);
  return names;
}

std::string SelectionScreen::highlighted_entry() const {
  return highlighted_name(game_.cursor, kCharacterSelection, kRows);
}

std::optional<int> SelectionScreen::choising_of_character(const Picture& bg) {
  draw_selection_cells(game_, kit_, galleries_, bg, true);
  const Chosen chosen = update(game_.menu_input());
  draw_start_and_arrow();
  switch (chosen) {
    case Chosen::Nothing:
      return std::nullopt;
    case Chosen::Start:
      game_.sound_cues.start("menu_start");
      return kFightScreen;
    case Chosen::Back:
      game_.sound_cues.start("menu_click");
      // The main menu as one first finds it: its arrow where the pointer is, until a key shows it.
      game_.cursor.keys_place_arrow = false;
      return kMainMenu;
  }
  return std::nullopt;
}

SelectionScreen::Chosen SelectionScreen::update(const MenuInput& in) {
  SelectionState& s = game_.selection;
  MenuCursor& cursor = game_.cursor;
  const int width = game_.width, height = game_.height;
  // The highlight is this screen's own before any input acts.
  cursor.enter(kCharacterSelection);
  // Leaving takes none of the tick's other input.
  if (in.fresh(Key::Escape) || in.clicked_guarded(kBackLeft, kBackRight, kBackTop, kBackBottom)) return Chosen::Back;
  const bool in_options = cursor.highlight >= kFirstOption;
  if (in.fresh(Key::Options)) {
    // Into the options at their first row; back out at START, the way on from them.
    cursor.highlight = in_options ? kStartRow : kFirstOption;
    cursor.keys_place_arrow = true;
  }
  if (cursor.highlight >= kFirstOption) {
    int option = cursor.highlight - kFirstOption;
    cursor.step(option, kOptionCount, in);
    cursor.highlight = kFirstOption + option;
  } else {
    cursor.step(cursor.highlight, kFirstOption, in);
  }
  const bool left = in.fresh(Key::Left), right = in.fresh(Key::Right);
  const bool choose = in.choose();
  if (left || right || choose) cursor.keys_place_arrow = true;

  auto toggle_opponent = [&] {
    s.opponent = s.is_II() ? Opponent::SecondPlayer : Opponent::Computer;
    game_.sound_cues.start("menu_click");
  };
  auto step_fighter = [&](int& chousen, int by) {
    chousen = stepped(chousen, by, s.number_of_character);
    game_.sound_cues.start("menu_click");
  };
  // Each row by the mouse, then by the keys. The arrows are guarded: one step per press. A cell's left
  // arrow steps the roster up, its right one down; so do Left and Right on a fighter's row.
  bool start = false;
  for (int r = 0; r < kRowCount; ++r) {
    const bool highlighted = cursor.highlight == r;
    const int step = highlighted ? (left ? +1 : 0) + (right ? -1 : 0) : 0;
    switch (kRows[r].row) {
      case Row::FirstFighter:
      case Row::SecondFighter: {
        const bool first = kRows[r].row == Row::FirstFighter;
        const int x = first ? kLeftCell : right_cell(width);
        int& chousen = first ? s.chousen_character_first : s.chousen_character_second;
        if (in.clicked_guarded(x - 70, x - 20, 400, 440)) step_fighter(chousen, +1);
        if (in.clicked_guarded(x - 20, x + 30, 400, 440)) step_fighter(chousen, -1);
        if (step != 0) step_fighter(chousen, step);
        break;
      }
      case Row::OpponentType: {
        const int x = right_cell(width);
        if (in.clicked_guarded(x - 70, x - 20, 180, 220) || in.clicked_guarded(x - 20, x + 30, 180, 220))
          toggle_opponent();
        if (highlighted && (left || right || choose)) toggle_opponent();
        break;
      }
      case Row::Rounds:
      case Row::Clock:
      case Row::Computer: {
        const Row row = kRows[r].row;
        const int centre = option_centre(row, width), top = options_top(height);
        int by = 0;
        const int half = option_half_width(width);
        if (in.clicked_guarded(centre - half, centre + half, top, top + kOptionHeight)) by = +1;
        if (highlighted && (right || choose)) by = +1;
        if (highlighted && left) by = -1;
        if (by != 0) {
          MatchOptions options = game_.match.options;
          step_option(row, options, by);
          game_.match = start_match(options);
          game_.sound_cues.start("menu_click");
        }
        break;
      }
      case Row::Start:
        start = in.held_on(width / 2 - 100, width / 2 + 100, height - 100, height - 50) || (highlighted && choose);
        break;
    }
  }
  return start ? Chosen::Start : Chosen::Nothing;
}

// Back, START, the keys' hint and, from the right, the keys' arrow at the highlighted row's text.
void SelectionScreen::draw_start_and_arrow() const {
  const int width = game_.width, height = game_.height;
  const SelectionState& s = game_.selection;
  kit_.screen.draw(kit_.text.render("Back", kBackStyle), kBackTextX, kBackTextY);
  kit_.screen.draw(kit_.words("START!"), width / 2 - 100, height - 100);
  kit_.draw_controls_hint(height, 255);
  // How the keys reach the options, at the right of the hint's band.
  const Picture& options_hint = kit_.text.render(kit_.controls[Key::Options] + " or pad Y: match options", kHintStyle);
  kit_.screen.draw(options_hint, width - options_hint.width() - 20, height - 48);
  for (const SelectionRow& r : kRows) {
    if (!is_option(r.row)) continue;
    const Picture& words = kit_.text.render(option_words(r.row, game_.match.options), kOptionStyle);
    kit_.screen.draw(words, option_centre(r.row, width) - words.width() / 2, options_top(height));
  }
  if (!game_.cursor.keys_place_arrow) return;
  const Picture* words = nullptr;
  int x = 0, y = 0;
  switch (kRows[game_.cursor.highlight].row) {
    case Row::FirstFighter:
    case Row::SecondFighter: {
      const bool first = kRows[game_.cursor.highlight].row == Row::FirstFighter;
      words = &kit_.words(std::string(kRoster[first ? s.chousen_character_first : s.chousen_character_second].name));
      x = (first ? kLeftCell : right_cell(width)) + 100;
      y = 500;
      break;
    }
    case Row::OpponentType:
      words = &kit_.words(opponent_words(s));
      x = right_cell(width) + (s.is_II() ? 60 : 75);
      y = 175;
      break;
    case Row::Rounds:
    case Row::Clock:
    case Row::Computer: {
      const Row row = kRows[game_.cursor.highlight].row;
      words = &kit_.text.render(option_words(row, game_.match.options), kOptionStyle);
      x = option_centre(row, width) - words->width() / 2;
      y = options_top(height) - 10;
      break;
    }
    case Row::Start:
      words = &kit_.words("START!");
      x = width / 2 - 100;
      y = height - 100;
  }
  kit_.screen.draw(kit_.pictures.choise_arrow_mirror, x + words->width() + 10, y + 10);
}

}  // namespace brakmor
