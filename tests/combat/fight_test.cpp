/*
 * Checks how a fight turns live strikes into lost health, output lines and hit flashes. Most tests
 * place two fighters, make a strike live either by hand or by ticking a real punch, call
 * fighting() once, then read healths and collected lines. The arena supplies fighters, keys and
 * the event list, and a session is held throughout each test. The last test instead starts a whole
 * game from a sprites folder that lacks the hit picture.
 */
#include "fight/fight.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/sdl_session.h"
#include "support/arena.h"
#include "support/game_fixture.h"

namespace brakmor::test {
namespace {

class FightTest : public ::testing::Test {
 protected:
  // The fight may be a temporary: its lines go to the fixture's output, which outlives it and can
  // still be read afterwards.
  std::unique_ptr<Fight> fight_between(Fighter& one, Fighter& two) {
    return std::make_unique<Fight>(one, two, Arena::kWidth, output);
  }
  // Aims a live strike of `from` straight at the heart of `to`.
  static void strike(Fighter& from, const Fighter& to) {
    // The aim is copied from the heart's present position, so place the target before calling
    // this; moving it later leaves the strike behind.
    from.hit = true;
    from.xp = to.heart_position.x;
    from.yp = to.heart_position.y;
  }

  SdlSession sdl;
  Arena arena;
  CollectedOutput output;
};

TEST_F(FightTest, CollisionBoundsAreStrict) {
  struct Case {
    double x1, x2, y1, y2;
    bool lands;
  };
  // With 50 passed, a gap of exactly 50 in x or 150 in y misses, while 49.5 and 149.5 land.
  const Case cases[] = {
      {500, 500, 450, 450, true},   {550, 500, 450, 450, false},  {450, 500, 450, 450, false},
      {549.5, 500, 450, 450, true}, {450.5, 500, 450, 450, true}, {500, 500, 600, 450, false},
      {500, 500, 300, 450, false},  {500, 500, 599.5, 450, true}, {500, 500, 300.5, 450, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fight::is_colliding(c.x1, c.x2, c.y1, c.y2, 50), c.lands) << c.x1 << " " << c.y1;
}

// Ground strikes land exactly when the defender's x minus the attacker's x lies in these ranges.
TEST_F(FightTest, GroundStrikesLandWithinEachPairingsRange) {
  struct Range {
    const FighterKind* attacker;
    bool facing_right;
    int against_rumble_low, against_rumble_high, against_tall_low, against_tall_high;
  };
  // Each range spans 99 whole pixels, a centre plus or minus 49, as the strict bound of 50
  // demands: Rumble facing right on Rumble is 70 ± 49, so 21 to 119. Against the taller two every
  // centre shifts by -50, here to 20.
  const Range table[] = {
      {&Rumble, true, 21, 119, -29, 69},  {&Rumble, false, -219, -121, -269, -171},
      {&Rak, true, 151, 249, 101, 199},   {&Rak, false, -149, -51, -199, -101},
      {&Glaid, true, 251, 349, 201, 299}, {&Glaid, false, -249, -151, -299, -201},
  };
  for (const Range& r : table) {
    for (const FighterKind* defender : {&Rumble, &Rak, &Glaid}) {
      const bool short_one = defender == &Rumble;
      const int low = short_one ? r.against_rumble_low : r.against_tall_low;
      const int high = short_one ? r.against_rumble_high : r.against_tall_high;
      // Probes both ends of the range and the first pixel beyond each, so a shift or widening by
      // one pixel fails.
      for (int dx : {low - 1, low, high, high + 1}) {
        arena.release_all();
        arena.hold(Key::X);
        auto attacker = arena.player(*r.attacker, 600, r.facing_right);
        auto target = arena.computer(*defender, *attacker, 600 + dx);
        // Stops on the tick the punch goes live, so the fight judges it at that moment; the
        // assertion below keeps a punch that never went live from passing as a miss.
        for (int tick = 0; tick < 11 && !attacker->hit; ++tick) arena.punching(*attacker);
        ASSERT_TRUE(attacker->hit);
        auto fight = fight_between(*attacker, *target);
        fight->fighting(arena.events);
        const bool lands = low <= dx && dx <= high;
        EXPECT_EQ(target->health, lands ? 100 - attacker->damage : 100)
            << attacker->name << (r.facing_right ? " right " : " left ") << "on " << target->name << " dx " << dx;
      }
    }
  }
}

TEST_F(FightTest, BothStrikesInOneTickCountInOrder) {
  auto me = arena.player(Rak, 300);
  auto him = arena.computer(Rumble, *me, 500);
  strike(*me, *him);
  strike(*him, *me);
  fight_between(*me, *him)->fighting(arena.events);
  arena.draw_shown();
  // Healths are printed player one first, after each hit: Rak takes 10 from Rumble, then Rumble
  // takes 5 from Rak.
  EXPECT_EQ(output.lines, (std::vector<std::string>{"100 90", "игрок попал", "95 90", "ИИ попал"}));
  const auto& draws = arena.canvas.draws;
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(std::pair(draws[0].x, draws[0].y), (std::pair{200, 100}));
  EXPECT_EQ(std::pair(draws[1].x, draws[1].y), (std::pair{Arena::kWidth - 400, 100}));
  EXPECT_EQ(draws[0].w, 200);  // the flash is drawn at its own size
}

TEST_F(FightTest, TheDecidingStrikeCancelsTheOthersAndEndsTheFight) {
  auto me = arena.player(Glaid, 300);
  auto him = arena.computer(Rak, *me, 500);
  him->health = 9;
  me->frame = 5;
  him->frame = 7;
  strike(*me, *him);
  strike(*him, *me);
  fight_between(*me, *him)->fighting(arena.events);
  // Glaid's 13 takes 9 down to -4, which is printed before health is raised to 0 and printed
  // again. Rak's equally live strike is dropped, leaving player one at 100.
  EXPECT_EQ(output.lines, (std::vector<std::string>{"100 -4", "игрок попал", "deapth", "100 0"}));
  EXPECT_EQ(me->health, 100);
  EXPECT_EQ(him->health, 0);
  EXPECT_EQ(me->frame, 0);
  EXPECT_EQ(him->frame, 0);
}

TEST_F(FightTest, TheOpponentsDecidingStrikeReadsTheSameWay) {
  auto me = arena.player(Rumble, 300);
  auto him = arena.second_player(Rak, 500, false);
  // Rak's strike takes exactly 10, so this also covers health landing on 0 without going below:
  // that already decides the fight.
  me->health = 10;
  strike(*him, *me);
  fight_between(*me, *him)->fighting(arena.events);
  EXPECT_EQ(output.lines, (std::vector<std::string>{"0 100", "ИИ попал", "deapth", "0 100"}));
}

TEST_F(FightTest, NoLiveStrikeNoHit) {
  auto me = arena.player(Rak, 300);
  auto him = arena.computer(Rak, *me, 500);
  strike(*me, *him);
  // The aim stays on the heart, so the cleared flag alone must prevent the hit.
  me->hit = false;
  fight_between(*me, *him)->fighting(arena.events);
  EXPECT_TRUE(output.lines.empty());
  EXPECT_EQ(him->health, 100);
}

// The hit flash is read as START builds the fight: a sprites folder without it stops the fight being built.
TEST(FightStart, AMissingHitPictureStopsTheFightBeingBuilt) {
  SdlSession sdl;
  // Loaded from the complete folder, so the failure can only come from the copy handed to the game
  // below.
  const Galleries galleries = load_galleries("sprites");
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("brakmor-no-hit-" + std::to_string(::getpid()));
  // A leftover folder of the same name would make the copy fail on files that already exist.
  std::filesystem::remove_all(dir);
  std::filesystem::copy("sprites", dir, std::filesystem::copy_options::recursive);
  ASSERT_TRUE(std::filesystem::remove(dir / "hit.png"));
  RecordingFrontend frontend;
  ScriptedRandom random;
  CollectedOutput output;
  Game game(galleries, {frontend, random, output, dir.string()});
  try {
    game.start_fight();
    ADD_FAILURE() << "the fight was built without its hit picture";
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find((dir / "hit.png").string()), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace brakmor::test
