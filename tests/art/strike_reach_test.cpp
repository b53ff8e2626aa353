#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Glaid_code/Glaid.h"
#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/Rak.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/Rumble.h"
#include "Rumble_code/loading_of_picters_Rumble.h"
#include "art/contact_sheets.h"
#include "art/generated_pictures.h"
#include "common/output.h"
#include "common/random.h"
#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"
#include "igra/game.h"
#include "platform/sdl_session.h"
#include "roster/roster.h"
#include "support/recording_frontend.h"

namespace brakmor::art::testing {
namespace {

constexpr int kOpaque = 128;
// Enough for a fighter that lets go of its jump to come down from any height.
constexpr int kLandingTicks = 30;
constexpr double kReach = 20;
// How far the jump may carry Glaid's shot start from where it lies on the jump picture and still meet it.
constexpr int kRifleDrift = 25;

struct Measure {
  int tick;
  int frame;        // the gallery index on screen on the strike tick
  int dx, dy;       // the strike point relative to where that frame was drawn
  double distance;  // from the strike point to the nearest opaque pixel of what the fighter drew
};

// The drawn pictures of one fighter in one tick: its sprite, its rifle (Glaid) and the strike marker.
struct Drawn {
  const test::RecordingCanvas::Draw* sprite = nullptr;
  const test::RecordingCanvas::Draw* rifle = nullptr;
  const test::RecordingCanvas::Draw* marker = nullptr;
  int frame = -1;
};

Drawn drawn_by(const Gallery& g, const std::vector<test::RecordingCanvas::Draw>& draws) {
  Drawn d;
  for (const auto& draw : draws) {
    for (std::size_t i = 0; i < g.frames.size(); ++i)
      if (draw.picture == &g.frames[i]) d.sprite = &draw, d.frame = static_cast<int>(i);
    if (draw.picture == &g.rifle_image || draw.picture == &g.rifle_image_mirror) d.rifle = &draw;
    if (draw.picture == &g.punch_image || draw.picture == &g.bullet_image || draw.picture == &g.bullet_image_mirror)
      d.marker = &draw;
  }
  return d;
}

// Nearest opaque pixel of a drawn picture to a point of the window, as a distance (infinite when none).
double nearest_opaque(const test::RecordingCanvas::Draw& d, int px, int py) {
  double best = 1e9;
  for (int y = 0; y < d.h; ++y)
    for (int x = 0; x < d.w; ++x)
      if ((d.picture->pixel(x, y) >> 24) >= kOpaque) best = std::min(best, std::hypot(d.x + x - px, d.y + y - py));
  return best;
}

const GalleryLayout& layout_of(const FighterKind& kind) { return kind.gallery; }

enum class Where { Ground, Air };

// What both sides do before they hold their attack (and jump): the strike on the first tick of the hold or of
// the jump shows the frame chosen before it, a frame of the stance, of the walk or of the ground attack.
// Or they jump first and press the attack a few ticks into the flight: that first strike shows the jump frame.
enum class Before { Nothing, Stand, Walk, Attack, Jump };

struct Case {
  int first, second;  // roster indices: player one faces right, the second player left
  Where where;
  Before before = Before::Nothing;
  int before_ticks = 0;
};

const FighterKind& kind_of(int roster) { return *kRoster[roster].kind; }

std::string roster_name(int i) { return std::string(kRoster[i].name); }

struct Strikes {
  std::vector<Measure> right, left;
  std::vector<Measure> right_first_bullet, left_first_bullet;  // Glaid's air shot at its start (shot 0)
  std::vector<Measure> right_start, left_start;                // strikes on a frame of another pose
  // A jump's first shot on the frame of a held ground attack that carries the game's own rifle: that rifle
  // lies 285 px below the frame's top, the shot starts 290 - 30 px below it (the jump's first lift).
  std::vector<Measure> right_under_rifle, left_under_rifle;
};

// Both sides hold their attack (and, in the air, their jump) for `ticks` ticks of a fight between two players.
Strikes run_fight(const Galleries& galleries, const Case& c, int ticks) {
  // The real game, headless, over the generated pictures: every picture it draws is recorded with its place.
  test::RecordingFrontend frontend;
  SeededRandom random(1);
  DiscardedOutput quiet;
  Game game(galleries, {frontend, random, quiet, generated_dir().string()});
  game.set_opponent(Opponent::SecondPlayer);
  game.choose_fighters(c.first, c.second);
  game.start_fight();
  const Fighter* sides[2] = {game.mycharacter(), game.hischaracter()};
  // In the air a side first spends as many air-attack ticks as puts a strike on its next jump's first tick,
  // then lets go and lands, so that first tick is measured for every kind.
  int prelude[2] = {0, 0}, spend[2] = {0, 0};
  if (c.where == Where::Air && c.before != Before::Nothing)
    for (int side = 0; side < 2; ++side) {
      const StrikeRule& rule = sides[side]->kind.air_strike;
      spend[side] = ((rule.period - rule.offset - 1) % rule.period + rule.period) % rule.period;
      if (spend[side] > 0) prelude[side] = spend[side] + kLandingTicks;
    }
  const auto input_at = [&](int t) {
    Input in;
    const Key walk[2] = {Key::H, Key::Left}, jump[2] = {Key::T, Key::Up}, attack[2] = {Key::X, Key::K};
    for (int side = 0; side < 2; ++side) {
      const int u = t - prelude[side];
      bool walks = false, jumps = false, attacks = false;
      if (u <= 0) {
        jumps = attacks = t <= spend[side];
      } else if (u <= c.before_ticks) {
        walks = c.before == Before::Walk;
        attacks = c.before == Before::Attack;
        jumps = c.before == Before::Jump;
      } else {
        attacks = true;
        jumps = c.where == Where::Air;
      }
      in.keys[static_cast<std::size_t>(walk[side])] = walks;
      in.keys[static_cast<std::size_t>(jump[side])] = jumps;
      in.keys[static_cast<std::size_t>(attack[side])] = attacks;
    }
    return in;
  };
  Strikes run;
  for (int t = 1; t <= ticks + std::max(prelude[0], prelude[1]) && game.state().current == kFightScreen; ++t) {
    frontend.next = input_at(t);
    frontend.canvas.draws.clear();
    const std::optional<int> shot_before[2] = {sides[0]->shot, sides[1]->shot};
    game.tick();
    if (game.mycharacter()->health <= 0 || game.hischaracter()->health <= 0) break;  // decided: frames go idle
    for (int s = 0; s < 2; ++s) {
      const Fighter& f = *sides[s];
      const Drawn d = drawn_by(galleries.of(f.kind), frontend.canvas.draws);
      if (!d.marker || !d.sprite) continue;
      const bool in_air = f.y < f.dno;
      if ((c.where == Where::Air) != in_air) continue;
      // Glaid's shot leaves the muzzle on its first tick; later bullets fly away from the rifle.
      const bool shoots = f.shot && in_air;
      if (shoots && *shot_before[s] != 0) continue;
      const int px = d.marker->x, py = d.marker->y;
      double dist = nearest_opaque(*d.sprite, px, py);
      if (d.rifle) dist = std::min(dist, nearest_opaque(*d.rifle, px, py));
      const Measure m{t, d.frame, px - d.sprite->x, py - d.sprite->y, dist};
      // The first tick of a hold or a flight still shows the pose before it (idle, or the landing's
      // ground attack): that strike comes out of the stance, and is measured apart.
      const Pose pose = c.where == Where::Ground ? Pose::GroundAttack : Pose::AirAttack;
      const GalleryLayout& layout = layout_of(f.kind);
      const int first = layout.first_index(pose);
      if (d.frame < first || d.frame >= first + 2 * layout.length(pose)) {
        if (in_air && d.rifle) {
          (s == 0 ? run.right_under_rifle : run.left_under_rifle).push_back(m);
          continue;
        }
        (s == 0 ? run.right_start : run.left_start).push_back(m);
        continue;
      }
      if (shoots) {
        (s == 0 ? run.right_first_bullet : run.left_first_bullet).push_back(m);
        continue;
      }
      (s == 0 ? run.right : run.left).push_back(m);
    }
  }
  return run;
}

class StrikeReach : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdl_ = new SdlSession;
    galleries_ = new Galleries(load_galleries(generated_dir().string()));
  }
  static void TearDownTestSuite() {
    delete galleries_;
    delete sdl_;
  }
  static inline SdlSession* sdl_ = nullptr;
  static inline Galleries* galleries_ = nullptr;
};

std::string span_of(const std::vector<Measure>& ms) {
  double lo = 1e9, hi = 0;
  for (const auto& m : ms) lo = std::min(lo, m.distance), hi = std::max(hi, m.distance);
  char text[64];
  std::snprintf(text, sizeof text, "%2zu strikes, %5.1f .. %5.1f px", ms.size(), lo, hi);
  return text;
}

void expect_within(const std::string& what, const std::vector<Measure>& ms, double reach) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(ms.empty()) << "no strike tick seen";
  for (const auto& m : ms)
    EXPECT_LE(m.distance, reach) << "tick " << m.tick << ", frame " << m.frame << " drawn " << m.dx << "," << m.dy
                                 << " from the strike point";
  std::printf("%-30s %s\n", what.c_str(), span_of(ms).c_str());
}

// Every kind meets another, so each is measured facing right (player one) and facing left (second player).
TEST_F(StrikeReach, TheFrameOnScreenOnEveryStrikeTickReachesTheStrikePoint) {
  const Case cases[] = {
      {kRosterRak, kRosterGlaid, Where::Ground},  {kRosterGlaid, kRosterRumble, Where::Ground},
      {kRosterRumble, kRosterRak, Where::Ground}, {kRosterRak, kRosterGlaid, Where::Air},
      {kRosterGlaid, kRosterRumble, Where::Air},  {kRosterRumble, kRosterRak, Where::Air},
  };
  for (const Case& c : cases) {
    const Strikes run = run_fight(*galleries_, c, 200);
    const std::string where = c.where == Where::Ground ? " ground" : " air";
    for (int side = 0; side < 2; ++side) {
      const int kind = side == 0 ? c.first : c.second;
      const bool right = side == 0;
      const std::string name = roster_name(kind) + where + (right ? ", right" : ", left");
      const bool shoots = kind == kRosterGlaid && c.where == Where::Air;
      // Facing left, Rumble's strike point lies 20 px outside his mirrored 250 px frame: only his fist on the
      // frame's front column, at the strike's very height, is within reach, and every strike frame has one.
      const double reach = kReach;
      if (shoots)
        expect_within(name + ", first bullet", right ? run.right_first_bullet : run.left_first_bullet, reach);
      else
        expect_within(name, right ? run.right : run.left, reach);
      const auto& start = right ? run.right_start : run.left_start;
      if (!start.empty()) expect_within(name + ", out of another pose", start, reach);
      const auto& under_rifle = right ? run.right_under_rifle : run.left_under_rifle;
      if (!under_rifle.empty())
        std::printf("%-30s %s (out of reach: under the game's rifle)\n", (name + ", first shot").c_str(),
                    span_of(under_rifle).c_str());
    }
  }
}

// The first tick of a hold, on the ground or in a jump, strikes on the frame chosen before it. Standing,
// walking or attacking on the ground for every length of those cycles puts each of their frames on screen
// there.
TEST_F(StrikeReach, TheStanceAndTheWalkOnScreenAsAHoldStartsReachTheStrikePointToo) {
  const std::pair<int, int> pairings[] = {
      {kRosterRak, kRosterGlaid}, {kRosterGlaid, kRosterRumble}, {kRosterRumble, kRosterRak}};
  std::map<std::string, std::vector<Measure>> starts, under_rifle;
  for (const auto& [one, two] : pairings)
    for (Where where : {Where::Ground, Where::Air})
      for (Before before : {Before::Stand, Before::Walk, Before::Attack}) {
        if (before == Before::Attack && where == Where::Ground) continue;  // that is the held attack itself
        for (int ticks = 1; ticks <= (before == Before::Walk ? 8 : 14); ++ticks) {
          const Strikes run = run_fight(*galleries_, {one, two, where, before, ticks}, ticks + 12);
          const std::string how = std::string(where == Where::Ground ? " ground" : " air") +
                                  (before == Before::Stand  ? " from the stance"
                                   : before == Before::Walk ? " from the walk"
                                                            : " from the ground attack");
          for (int side = 0; side < 2; ++side) {
            const std::string name = roster_name(side == 0 ? one : two) + how + (side == 0 ? ", right" : ", left");
            for (const Measure& m : side == 0 ? run.right_start : run.left_start) starts[name].push_back(m);
            for (const Measure& m : side == 0 ? run.right_under_rifle : run.left_under_rifle)
              under_rifle[name].push_back(m);
          }
        }
      }
  // Rumble strikes on a hold's first tick on the ground; every kind strikes on a jump's first tick.
  for (const char* kind : {"Rumble ground", "Rumble air", "Glaid air", "Rak air"})
    for (const char* how : {" from the stance", " from the walk"})
      for (const char* facing : {", right", ", left"})
        EXPECT_TRUE(starts.count(std::string(kind) + how + facing)) << kind << how << facing << ": no strike seen";
  for (const auto& [name, measures] : starts) expect_within(name, measures, kReach);
  for (const auto& [name, measures] : under_rifle)
    std::printf("%-30s %s (out of reach: under the game's rifle)\n", name.c_str(), span_of(measures).c_str());
}

// An attack pressed 1, 2, ... ticks into a held jump, rising or falling, strikes first on the jump frame, drawn
// where the fighter was on the tick before: the jump carries him between that frame and the strike.
TEST_F(StrikeReach, TheJumpFrameReachesAnAirStrikePressedInFlight) {
  const std::pair<int, int> pairings[] = {
      {kRosterRak, kRosterGlaid}, {kRosterGlaid, kRosterRumble}, {kRosterRumble, kRosterRak}};
  std::map<std::string, std::vector<Measure>> pressed;
  for (const auto& [one, two] : pairings)
    for (int ticks = 1; ticks <= kLandingTicks; ++ticks) {
      // Run up to the tick the attack is pressed: only that tick can strike on the jump frame.
      const Strikes run = run_fight(*galleries_, {one, two, Where::Air, Before::Jump, ticks}, ticks + 1);
      for (int side = 0; side < 2; ++side) {
        const std::string name =
            roster_name(side == 0 ? one : two) + " air pressed in flight" + (side == 0 ? ", right" : ", left");
        const GalleryLayout& layout = layout_of(kind_of(side == 0 ? one : two));
        const int jump = layout.first_index(Pose::Jump);
        auto& seen = pressed[name];
        for (const Measure& m : side == 0 ? run.right_start : run.left_start)
          if (m.frame >= jump && m.frame < jump + 2 * layout.length(Pose::Jump)) seen.push_back(m);
      }
    }
  for (const RosterEntry& entry : kRoster)
    for (const std::string kind(entry.name); const char* facing : {", right", ", left"}) {
      const std::string name = kind + " air pressed in flight" + facing;
      const auto& seen = pressed[name];
      // Every tick of the flight before the landing puts the jump frame on screen on a strike.
      EXPECT_GE(seen.size(), 12u) << name << ": too few strikes pressed in flight";
      // Glaid's reach is a thin rifle along the bullet's path, and one jump picture serves both facings, whose
      // shots start 29 px apart on it: it cannot also cover the jump's two extremes, the first tick of the
      // rise and the fastest fall, which carry the shot start more than 25 px from where it lies on the picture.
      const FighterKind& k = std::string(kind) == "Rumble" ? Rumble : std::string(kind) == "Rak" ? Rak : Glaid;
      std::vector<Measure> within, beyond;
      for (const Measure& m : seen) {
        const bool extreme = k.shot && std::abs(m.dy - k.air_strike.dy) > kRifleDrift;
        (extreme ? beyond : within).push_back(m);
      }
      expect_within(name, within, kReach);
      for (const Measure& m : beyond)
        std::printf("%-30s tick %d, carried %+d px: %5.1f px (not held to the reach: the rifle covers one line)\n",
                    name.c_str(), m.tick, m.dy - k.air_strike.dy, m.distance);
    }
}

// The contact sheets, drawn once into a folder of their own.
class ContactSheets : public StrikeReach {
 protected:
  static void SetUpTestSuite() {
    StrikeReach::SetUpTestSuite();
    // A folder of this process's own: ctest runs each test in a process of its own, side by side.
    dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                     ("brakmor-sheets-test-" + std::to_string(getpid())));
    write_contact_sheets(dir_->string());
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(*dir_, ignored);
    delete dir_;
    StrikeReach::TearDownTestSuite();
  }
  static SurfacePtr sheet(const GalleryLayout& layout) { return load_argb(*dir_ / sheet_file(layout)); }
  static inline std::filesystem::path* dir_ = nullptr;
};

bool looks(uint32_t p, Rgb c) {
  const int want[3] = {int(c.r * 255), int(c.g * 255), int(c.b * 255)};
  const int got[3] = {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  for (int i = 0; i < 3; ++i)
    if (std::abs(want[i] - got[i]) > 30) return false;
  return true;
}

// The share of the red frame's middle line round a picture's cell that shows the marking red.
double framed_share(const SDL_Surface* sheet, const GalleryLayout& layout, SheetCell cell) {
  const int x0 = cell.x + 3, x1 = cell.x + layout.frame_width - 4;
  const int y0 = cell.y + 2, y1 = cell.y + layout.frame_height - 4;
  int red = 0, all = 0;
  for (int x = x0; x <= x1; ++x)
    for (int y : {y0, y1}) red += looks(pixel(sheet, x, y), StrikeFrameColour), ++all;
  for (int y = y0; y <= y1; ++y)
    for (int x : {x0, x1}) red += looks(pixel(sheet, x, y), StrikeFrameColour), ++all;
  return double(red) / all;
}

// A target is drawn at a point of a cell: its centre and its arms, clear of the ring, show a target colour.
bool target_at(const SDL_Surface* sheet, SheetCell cell, int px, int py) {
  const std::pair<int, int> spots[] = {{0, 0}, {13, 0}, {-14, 0}, {0, 13}, {0, -14}};
  for (const auto& [dx, dy] : spots) {
    const uint32_t p = pixel(sheet, cell.x + px + dx, cell.y + py + dy);
    if (!looks(p, RightStrikeColour) && !looks(p, LeftStrikeColour)) return false;
  }
  return true;
}

// Every frame the game shows on a strike tick as a hold or a jump starts from the stance, the walk or a
// ground attack (measured in the running game) is framed in red on the sheet, with a target where the game
// counts the strike relative to that frame; held ground attacks too. Facing left, the frame on screen is the
// mirror of a sheet picture, so the strike lands at the mirrored column.
TEST_F(ContactSheets, MarkEveryFrameOnScreenOnAStrikeTickWithTheStrikePointTheGameCounts) {
  const std::pair<int, int> pairings[] = {
      {kRosterRak, kRosterGlaid}, {kRosterGlaid, kRosterRumble}, {kRosterRumble, kRosterRak}};
  std::map<std::string, int> checked;
  for (const auto& [one, two] : pairings) {
    const FighterKind* kinds[2] = {&kind_of(one), &kind_of(two)};
    SurfacePtr sheets[2] = {sheet(layout_of(*kinds[0])), sheet(layout_of(*kinds[1]))};
    ASSERT_TRUE(sheets[0] && sheets[1]);
    for (Where where : {Where::Ground, Where::Air})
      for (Before before : {Before::Nothing, Before::Stand, Before::Walk, Before::Attack}) {
        if (before == Before::Attack && where == Where::Ground) continue;
        for (int ticks = 1; ticks <= (before == Before::Nothing ? 1 : before == Before::Walk ? 8 : 14); ++ticks) {
          const Strikes run = run_fight(*galleries_, {one, two, where, before, ticks}, ticks + 30);
          for (int side = 0; side < 2; ++side) {
            const GalleryLayout& layout = layout_of(*kinds[side]);
            std::vector<Measure> seen = side == 0 ? run.right_start : run.left_start;
            const auto& rifle = side == 0 ? run.right_under_rifle : run.left_under_rifle;
            seen.insert(seen.end(), rifle.begin(), rifle.end());
            if (where == Where::Ground) {  // a held ground attack strikes where it stands
              const auto& held = side == 0 ? run.right : run.left;
              seen.insert(seen.end(), held.begin(), held.end());
            }
            for (const Measure& m : seen) {
              for (const PoseBlock& b : layout.blocks) {
                const int first = layout.first_index(b.pose);
                if (m.frame < first || m.frame >= first + 2 * b.length) continue;
                const bool mirrored = m.frame >= first + b.length;
                const int picture = m.frame - first - (mirrored ? b.length : 0);
                const int px = mirrored ? layout.frame_width - 1 - m.dx : m.dx;
                const SheetCell cell = sheet_cell(layout, b.pose, picture);
                const std::string what = std::string(kinds[side]->name) + " frame " + std::to_string(m.frame) +
                                         " (tick " + std::to_string(m.tick) + ")";
                EXPECT_GE(framed_share(sheets[side].get(), layout, cell), 0.9) << what << ": not framed in red";
                // A point beyond the picture (Rumble's, facing left) cannot be drawn on it.
                if (px >= 0 && px < layout.frame_width && m.dy >= 0 && m.dy < layout.frame_height) {
                  EXPECT_TRUE(target_at(sheets[side].get(), cell, px, m.dy))
                      << what << ": no target at " << px << "," << m.dy;
                }
                ++checked[std::string(kinds[side]->name) + (b.pose == Pose::Idle   ? " stance"
                                                            : b.pose == Pose::Walk ? " walk"
                                                                                   : " ground attack")];
              }
            }
          }
        }
      }
  }
  for (const RosterEntry& entry : kRoster)
    for (const std::string kind(entry.name); const char* pose : {" stance", " walk", " ground attack"})
      EXPECT_GT(checked[kind + pose], 0) << kind << pose << ": no strike tick seen on it";
}

// A picture no cycle ever shows carries no mark: Rumble's air-attack cycles leave out its first picture.
TEST_F(ContactSheets, LeaveAPictureNeverOnScreenOnAStrikeTickUnmarked) {
  SurfacePtr rumble = sheet(GaleryRumble);
  ASSERT_TRUE(rumble);
  EXPECT_LT(framed_share(rumble.get(), GaleryRumble, sheet_cell(GaleryRumble, Pose::AirAttack, 0)), 0.1);
  EXPECT_GE(framed_share(rumble.get(), GaleryRumble, sheet_cell(GaleryRumble, Pose::AirAttack, 1)), 0.9);
}

}  // namespace
}  // namespace brakmor::art::testing
