/*
 * Checks the state a fighter has before its first tick. The frame comes from its kind, its facing
 * and whether its own side's attack key is down; the other fields come from the constructor's
 * arguments and the kind's constants. Two fighters of one kind must share only the gallery, since
 * each one's animator and health bar change as it plays.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fighter/frame_selector.h"
#include "support/arena.h"

namespace brakmor {
namespace {

using test::Arena;

enum class Mode { PlayerOne, SecondPlayer, Computer };

struct StartCase {
  const FighterKind& kind;
  Mode mode;
  bool right;
  std::optional<Key> held;  // a key down at the moment of construction
  int frame;
};

// With no attack key down, a fighter facing right starts at frame 1 and one facing left at 15, or
// 12 for Glaid. The key of its own side moves the start to an attack frame, such as 44 for Rak
// facing right.
TEST(Construction, TheFirstFrameFollowsKindFacingAndTheAttackKeyOfTheControlMode) {
  const std::vector<StartCase> cases{
      {Rak, Mode::PlayerOne, true, std::nullopt, 1},
      {Glaid, Mode::PlayerOne, true, std::nullopt, 1},
      {Rumble, Mode::PlayerOne, true, std::nullopt, 1},
      {Rak, Mode::PlayerOne, false, std::nullopt, 15},
      {Glaid, Mode::PlayerOne, false, std::nullopt, 12},
      {Rumble, Mode::PlayerOne, false, std::nullopt, 15},
      {Rak, Mode::PlayerOne, true, Key::X, 44},
      {Rak, Mode::PlayerOne, false, Key::X, 54},
      {Glaid, Mode::PlayerOne, true, Key::X, 58},
      {Glaid, Mode::PlayerOne, false, Key::X, 68},
      {Rumble, Mode::PlayerOne, true, Key::X, 47},
      {Rumble, Mode::PlayerOne, false, Key::X, 53},
      {Rak, Mode::SecondPlayer, false, Key::K, 54},
      {Glaid, Mode::SecondPlayer, true, Key::K, 58},
      // Another side's attack key, or any key for the computer, changes nothing.
      {Rak, Mode::PlayerOne, true, Key::K, 1},
      {Rak, Mode::SecondPlayer, false, Key::X, 15},
      {Rumble, Mode::Computer, false, Key::X, 15},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + " mode " + std::to_string(int(c.mode)) + " right " +
                 std::to_string(c.right) + " held " + std::to_string(c.held ? int(*c.held) : -1));
    Arena arena;
    // The key must go down before the fighter is built, because the first frame is chosen during
    // construction.
    if (c.held) arena.hold(*c.held);
    // Only the computer mode needs an opponent to watch; the other modes leave this fighter
    // unused.
    auto watched = arena.player(Rak);
    auto fighter = c.mode == Mode::PlayerOne      ? arena.player(c.kind, 0, c.right)
                   : c.mode == Mode::SecondPlayer ? arena.second_player(c.kind, 800, c.right)
                                                  : arena.computer(c.kind, *watched, 800, c.right);
    EXPECT_EQ(fighter->frame, c.frame);
    // The animator must start from the same frame, as it holds its own number beside the
    // fighter's.
    EXPECT_EQ(fighter->animator->n, c.frame);
  }
}

// gallery is a pointer to a member of Galleries, so that each row can name its kind's pictures
// before an Arena exists.
struct KindConstants {
  const FighterKind& kind;
  int roster_index;
  std::string name;
  int dno, speed;
  double speedD;
  int damage, heart_dx, heart_dy;
  Gallery Galleries::*gallery;
  bool shoots;
};

TEST(Construction, EveryFieldStartsFromTheArgumentsAndTheKindsConstants) {
  const std::vector<KindConstants> kinds{
      {Rumble, kRosterRumble, "Rumble", 350, 30, 25, 5, 150, 100, &Galleries::rumble, false},
      {Rak, kRosterRak, "Rak", 250, 25, 30, 10, 200, 200, &Galleries::rak, false},
      {Glaid, kRosterGlaid, "Glaid", 250, 20, 30, 13, 200, 200, &Galleries::glaid, true},
  };
  for (const KindConstants& k : kinds) {
    SCOPED_TRACE(k.name);
    Arena arena;
    auto watched = arena.player(Rak);
    // Built through the roster index instead of an Arena helper, so that the index is checked to
    // lead to the right kind. The fighter keeps the bare pointer to watched, which is declared
    // first and so outlives it.
    auto f = make_fighter(k.roster_index, arena.random, 800, false, 1200, Control::Computer, watched.get());
    EXPECT_EQ(&f->kind, &k.kind);
    EXPECT_EQ(f->name, k.name);
    EXPECT_EQ(f->dno, k.dno);
    EXPECT_EQ(f->y, k.dno);
    EXPECT_EQ(f->speed, k.speed);
    EXPECT_EQ(f->speedD, k.speedD);
    EXPECT_EQ(f->damage, k.damage);
    // The heart is placed from the starting x and the kind's ground height: for Rumble, 800 + 150
    // = 950 and 350 + 100 = 450.
    EXPECT_EQ(f->heart_position.x, 800 + k.heart_dx);
    EXPECT_EQ(f->heart_position.y, k.dno + k.heart_dy);
    // An empty optional means that the kind has no shot at all, which differs from a shot at step
    // 0.
    EXPECT_EQ(f->shot, k.shoots ? std::optional<int>(0) : std::nullopt);
    EXPECT_EQ(&arena.galleries.of(f->kind), &(arena.galleries.*k.gallery)) << "drawn with its own kind's pictures";

    EXPECT_EQ(f->x, 800);
    EXPECT_FALSE(f->right);
    EXPECT_EQ(f->width, 1200);
    EXPECT_TRUE(f->is_II());
    EXPECT_FALSE(f->is_sec_player());
    EXPECT_EQ(f->notII, watched.get());
    // Code 6 presses nothing, so the computer stands still until its first decision.
    EXPECT_EQ(f->a, 6);
    EXPECT_EQ(f->aa, 6);
    EXPECT_EQ(f->press, 0);
    EXPECT_EQ(f->health, 100);
    EXPECT_EQ(f->cadr, 0);
    EXPECT_EQ(f->cadr_jump, 0);
    EXPECT_FALSE(f->move);
    EXPECT_FALSE(f->hit);
    EXPECT_EQ(f->xp, 0);
    EXPECT_EQ(f->yp, 0);
    // Its own bar, a copy of the gallery's 100 x 50 one.
    const auto bar = fresh_health_bar(arena.galleries.of(f->kind));
    EXPECT_EQ(bar->width(), 100);
    EXPECT_EQ(bar->height(), 50);
    // A separate surface lets a bar shrink without touching the gallery's picture, which other
    // fighters of the kind use too.
    EXPECT_NE(bar->surface(), (arena.galleries.*k.gallery).health_image.surface());
  }
}

TEST(Construction, TwoFightersOfOneKindShareTheGalleryButNothingElse) {
  Arena arena;
  auto one = arena.player(Glaid, 0, true);
  auto two = arena.second_player(Glaid, 800, true);
  EXPECT_EQ(&arena.galleries.of(one->kind), &arena.galleries.of(two->kind));
  EXPECT_NE(one->animator.get(), two->animator.get());
  EXPECT_NE(arena.health_bars.at(one.get())->surface(), arena.health_bars.at(two.get())->surface());
  // Both face right and start at frame 1, so a shared animator or frame would show up as a change
  // in the second fighter.
  arena.update_frame(*one);
  EXPECT_EQ(one->frame, 2);
  EXPECT_EQ(two->frame, 1);
}

}  // namespace
}  // namespace brakmor
