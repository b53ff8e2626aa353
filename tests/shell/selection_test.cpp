#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

class SelectionTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game->go_to(kCharacterSelection);
  }
  void click(int x, int y) {
    tick_at(x, y, true);
    tick_at(x, y, false);
  }
  // The preview frame each cell drew this tick, player one's first.
  std::vector<int> previews() const {
    std::vector<int> shown;
    for (const auto& d : frontend.canvas.draws)
      for (const Gallery* g : {&galleries_->rumble, &galleries_->rak, &galleries_->glaid})
        for (std::size_t i = 0; i < g->frames.size(); ++i)
          if (d.picture == &g->frames[i]) shown.push_back(static_cast<int>(i));
    return shown;
  }
};

TEST_F(SelectionTest, FirstVisitShowsRakAgainstTheComputersGlaid) {
  tick_at(0, 0);
  EXPECT_TRUE(drew_text("Select your fighter", 335, 50));
  EXPECT_TRUE(drew_text("Rak", 200, 500));
  EXPECT_TRUE(drew_text("Glaid", 800, 500));
  EXPECT_TRUE(drew_text(" PC player", 760, 175));
  EXPECT_TRUE(drew_text("START!", 500, 700));
  EXPECT_EQ(places_of(game->pictures().choise_arrow_mirror),
            (std::vector<std::pair<int, int>>{{30, 400}, {630, 400}, {630, 180}}));
  EXPECT_EQ(places_of(game->pictures().choise_arrow),
            (std::vector<std::pair<int, int>>{{70, 400}, {670, 400}, {670, 180}}));
  EXPECT_EQ(places_of(galleries_->rak.frames[1]), (std::vector<std::pair<int, int>>{{100, 100}}));
  EXPECT_EQ(places_of(galleries_->glaid.frames[1]), (std::vector<std::pair<int, int>>{{700, 100}}));
}

// The match's options' words, as the selection draws them.
constexpr TextStyle kOptionWords{24, 255, 255, 255};

// The match's options stand below the cells, each centred in its third of the line; a click steps one
// on, and Left / Right on its row (reached with Tab) step it back and on, each round its values.
TEST_F(SelectionTest, TheMatchOptionsStepByMouseAndByKeys) {
  tick_at(0, 0);
  EXPECT_EQ(places_of(game->text().render("Rounds: 1", kOptionWords)).size(), 1u);
  EXPECT_EQ(places_of(game->text().render("Clock: off", kOptionWords)).size(), 1u);
  EXPECT_EQ(places_of(game->text().render("Computer: normal", kOptionWords)).size(), 1u);
  const MatchOptions& o = game->state().match.options;
  for (int rounds : {3, 5, 1, 3}) {
    click(200, 670);
    EXPECT_EQ(o.rounds, rounds);
  }
  for (int seconds : {60, 99, 0, 60}) {
    click(600, 670);
    EXPECT_EQ(o.clock_seconds, seconds);
  }
  for (ComputerStrength c : {ComputerStrength::Hard, ComputerStrength::Easy}) {
    click(1000, 670);
    EXPECT_EQ(o.computer, c);
  }
  tick_at(0, 0);
  EXPECT_EQ(places_of(game->text().render("Rounds: best of 3", kOptionWords)).size(), 1u);
  EXPECT_EQ(places_of(game->text().render("Clock: 60 s", kOptionWords)).size(), 1u);
  EXPECT_EQ(places_of(game->text().render("Computer: easy", kOptionWords)).size(), 1u);
  click(200, 720);  // below the line: nothing
  EXPECT_EQ(o.rounds, 3);

  auto press = [&](Key k) {
    Input in;
    in.keys[static_cast<std::size_t>(k)] = true;
    tick(in);
    tick({});
  };
  // Up/Down walk the four rows they always walked, never into the options.
  for (const char* row : {"opponent", "opponent type", "START", "player one"}) {
    press(Key::Down);
    EXPECT_EQ(game->highlighted_entry(), row);
  }
  press(Key::Up);
  EXPECT_EQ(game->highlighted_entry(), "START");
  // Options leads into them at their first row; there Up/Down walk the options only.
  press(Key::Options);
  EXPECT_EQ(game->highlighted_entry(), "rounds");
  press(Key::Right);
  EXPECT_EQ(o.rounds, 5);
  press(Key::Left);
  press(Key::Left);
  EXPECT_EQ(o.rounds, 1);
  press(Key::Down);
  EXPECT_EQ(game->highlighted_entry(), "clock");
  press(Key::Return);
  EXPECT_EQ(o.clock_seconds, 99);
  press(Key::Down);
  EXPECT_EQ(game->highlighted_entry(), "computer");
  press(Key::Left);
  EXPECT_EQ(o.computer, ComputerStrength::Hard);
  press(Key::Down);
  EXPECT_EQ(game->highlighted_entry(), "rounds");
  press(Key::Up);
  EXPECT_EQ(game->highlighted_entry(), "computer");
  // Options again leads back out, to START.
  press(Key::Options);
  EXPECT_EQ(game->highlighted_entry(), "START");
  // START plays the match chosen: its first round, the clock full as it began (one tick fought since).
  press(Key::Return);
  ASSERT_EQ(game->state().current, kFightScreen);
  EXPECT_EQ(game->state().match.round, 1);
  EXPECT_EQ(game->state().match.clock, 99 * 20 - 1);
  EXPECT_EQ(game->hischaracter()->strength, ComputerStrength::Hard);
}

// Each option's slot ends where the next begins, on a line from x 20 to 1130 in this window; beyond its
// ends nothing is clickable. The hint at the right of the hint band names how the keys reach them.
TEST_F(SelectionTest, TheOptionsSlotsMeetAndTheHintNamesTheirKey) {
  const MatchOptions& o = game->state().match.options;
  struct Click {
    int x, rounds, clock_seconds;
  };
  for (const Click& c :
       {Click{19, 1, 0}, Click{21, 3, 0}, Click{389, 5, 0}, Click{391, 5, 60}, Click{759, 5, 99}, Click{1131, 5, 99}}) {
    click(c.x, 670);
    EXPECT_EQ(o.rounds, c.rounds) << c.x;
    EXPECT_EQ(o.clock_seconds, c.clock_seconds) << c.x;
  }
  EXPECT_EQ(o.computer, ComputerStrength::Normal);
  click(761, 670);
  EXPECT_EQ(o.computer, ComputerStrength::Hard);
  const Picture& hint = game->text().render("Tab or pad Y: match options", kHintStyle);
  EXPECT_EQ(places_of(hint), (std::vector<std::pair<int, int>>{{1180 - hint.width(), 752}}));
}

TEST_F(SelectionTest, ArrowsStepThroughTheRosterAndWrap) {
  for (int expected : {2, 0, 1}) {
    click(50, 420);
    EXPECT_EQ(game->state().selection.chousen_character_first, expected);
  }
  for (int expected : {0, 2, 1}) {
    click(125, 420);  // beyond the arrow's picture but inside its region
    EXPECT_EQ(game->state().selection.chousen_character_first, expected);
  }
  for (int expected : {0, 1, 2}) {
    click(650, 420);
    EXPECT_EQ(game->state().selection.chousen_character_second, expected);
  }
  for (int expected : {1, 0, 2}) {
    click(700, 420);
    EXPECT_EQ(game->state().selection.chousen_character_second, expected);
  }
  for (int x : {80, 30, 130, 680}) click(x, 420);  // on the bounds: nothing
  EXPECT_EQ(game->state().selection.chousen_character_first, 1);
  EXPECT_EQ(game->state().selection.chousen_character_second, 2);
}

TEST_F(SelectionTest, EitherToggleArrowSwitchesTheOpponentType) {
  click(650, 200);
  EXPECT_FALSE(game->state().is_II());
  EXPECT_TRUE(game->state().is_sec_player());
  EXPECT_TRUE(drew_text("Second player", 775, 175));
  click(700, 200);
  EXPECT_TRUE(game->state().is_II());
  EXPECT_FALSE(game->state().is_sec_player());
}

TEST_F(SelectionTest, StartBuildsTheChosenPairingAgainstEitherOpponent) {
  struct Case {
    int first, second;
    bool second_player;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 2, true}, Case{2, 0, true}}) {
    SetUp();
    game->choose_fighters(c.first, c.second);
    if (c.second_player) click(650, 200);
    tick_at(600, 720, true);
    EXPECT_EQ(game->state().current, kFightScreen);
    const Fighter& me = *game->mycharacter();
    const Fighter& him = *game->hischaracter();
    const char* names[] = {"Rumble", "Rak", "Glaid"};
    EXPECT_EQ(me.name, names[c.first]);
    EXPECT_EQ(him.name, names[c.second]);
    EXPECT_EQ(std::tuple(me.x, me.right, me.is_II(), me.is_sec_player(), me.width),
              std::tuple(0, true, false, false, 1200));
    EXPECT_EQ(std::tuple(him.x, him.right, him.is_II(), him.is_sec_player()),
              std::tuple(800, false, !c.second_player, c.second_player));
    EXPECT_EQ(him.notII, game->mycharacter());
    EXPECT_EQ(game->camera()->bg_x, -1200);
    EXPECT_EQ(&game->fighting()->fighter1, game->mycharacter());
    EXPECT_EQ(&game->fighting()->fighter2, game->hischaracter());
  }
}

TEST_F(SelectionTest, StartRegionFollowsTheWindowSize) {
  struct Case {
    int w, h, left, right, top, bottom;
  };
  for (const Case& c :
       {Case{1200, 800, 500, 700, 700, 750}, Case{800, 700, 300, 500, 600, 650}, Case{1600, 900, 700, 900, 800, 850}}) {
    for (auto [x, y, starts] : {std::tuple{c.left, c.top + 1, false},
                                {c.left + 1, c.top + 1, true},
                                {c.right - 1, c.bottom - 1, true},
                                {c.right, c.bottom - 1, false},
                                {c.left + 1, c.bottom, false}}) {
      SetUp();
      game->set_window_size(c.w, c.h);
      tick_at(x, y, true);
      EXPECT_EQ(game->state().current == kFightScreen, starts) << c.w << ": " << x << "," << y;
      if (starts) {
        EXPECT_EQ(game->hischaracter()->x, c.w - 400);
      }
    }
  }
}

// Back stands in the top-left corner at every window size, inside its own click box, and nothing else the
// selection draws but the background reaches into that box: no cell, fighter, arrow, title or option.
TEST_F(SelectionTest, BackHasTheTopLeftCornerToItselfAtEverySize) {
  constexpr int kBoxLeft = 10, kBoxRight = 130, kBoxTop = 0, kBoxBottom = 65;
  const Picture& back = game->text().render("Back", TextStyle{40, 255, 255, 255});
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{800, 700}, Size{1200, 800}, Size{1600, 900}}) {
    game->set_window_size(size.w, size.h);
    tick_at(0, 0);
    ASSERT_EQ(places_of(back), (std::vector<std::pair<int, int>>{{20, 10}})) << size.w;
    // The word lies in the box a click on it lands in.
    EXPECT_LE(20 + back.width(), kBoxRight);
    EXPECT_LE(10 + back.height(), kBoxBottom);
    for (const auto& d : frontend.canvas.draws) {
      if (d.picture == &back || d.w >= size.w) continue;  // the word itself, and the background
      const bool apart = d.x + d.w <= kBoxLeft || d.x >= kBoxRight || d.y + d.h <= kBoxTop || d.y >= kBoxBottom;
      EXPECT_TRUE(apart) << "a picture " << d.w << "x" << d.h << " at " << d.x << "," << d.y << " in " << size.w;
    }
  }
}

TEST_F(SelectionTest, BothPreviewsShareOneCounterOnTheShorterCycle) {
  struct Case {
    int first, second;
    std::vector<int> mine, his;  // per tick, from the first visit
  };
  std::vector<int> full, glaid_first, rak_vs_glaid;
  for (int t = 1; t <= 28; ++t) full.push_back(t % 14);
  for (int t = 1; t <= 22; ++t) glaid_first.push_back(t % 11);
  for (int t = 1; t <= 22; ++t) rak_vs_glaid.push_back((t - 1) % 11 + 1);
  const Case cases[] = {
      {1, 0, full, full},
      {2, 1, glaid_first, glaid_first},
      {1, 2, rak_vs_glaid, glaid_first},
  };
  for (const Case& c : cases) {
    SetUp();
    game->go_to(kCharacterSelection);
    game->choose_fighters(c.first, c.second);
    for (std::size_t t = 0; t < c.mine.size(); ++t) {
      tick_at(0, 0);
      EXPECT_EQ(previews(), (std::vector<int>{c.mine[t], c.his[t]})) << "tick " << t + 1;
    }
  }
}

}  // namespace
}  // namespace brakmor::test
