// The game in a real X window: real clicks, key presses and close requests, and its pixels against the
// runner's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "frames/tolerance.h"
#include "game_session.h"
#include "runner_frames.h"
#include "temp_dir.h"
#include "wait.h"
#include "x_clipboard.h"
#include "x_window.h"

namespace brakmor::e2e {
namespace {

// Window coordinates inside the main menu's and the character selection's click regions.
constexpr int kBeginX = 300, kBeginY = 300;        // "Begin the fight": 100<x<500, 250<y<350
constexpr int kSettingsX = 250, kSettingsY = 450;  // "Settings": 100<x<400, 400<y<500
constexpr int kExitX = 200, kExitY = 600;          // "Exit": 100<x<350, 550<y<650
constexpr int kStartX = 600, kStartY = 725;        // START at 1200 x 800: 500<x<700, 700<y<750
constexpr int kOpponentX = 655, kOpponentY = 200;  // the opponent's arrows: 630<x<730, 180<y<220
// Over no menu item, so that no choice arrow is drawn.
constexpr int kRestX = 700, kRestY = 150;

// The fight is reached as two players who press nothing, so that the runner can draw it too: both
// fighters stand and breathe, Rak's idle cycle of 14 frames beside Glaid's of 11, and the window comes
// back to the runner's first 14 fight frames every 154 ticks (7.7 s). It must come within the frame
// oracle's tolerance of one of them.
constexpr long kFirstFightTick = 5, kAlikeFightTicks = 14, kIdleCycleTicks = 154;
constexpr auto kFightWait = std::chrono::seconds(30);
// How long any other awaited change may take on a busy machine before it counts as never coming.
constexpr auto kScreenWait = std::chrono::seconds(30);

enum class Screen { MainMenu, Settings, CharacterSelection, SecondPlayerSelection, Fight };

std::string name_of(Screen s) {
  switch (s) {
    case Screen::MainMenu:
      return "MainMenu";
    case Screen::Settings:
      return "Settings";
    case Screen::CharacterSelection:
      return "CharacterSelection";
    case Screen::SecondPlayerSelection:
      return "SecondPlayerSelection";
    case Screen::Fight:
      return "Fight";
  }
  return "?";
}

void PrintTo(Screen s, std::ostream* out) { *out << name_of(s); }

// The runner's way of placing the pointer.
std::string at(int x, int y) {
  std::string words = "@";
  words += std::to_string(x);
  words += ',';
  words += std::to_string(y);
  return words;
}

// Begin the fight, then the opponent switched to the second player, as the runner's script.
std::string to_second_player() {
  return "1 " + at(kBeginX, kBeginY) + " down\n1 " + at(kOpponentX, kOpponentY) + "\n1 tap\n";
}

// What the runner draws for a screen, reached by the same clicks the window gets.
std::vector<Frame> runner_frames_of(Screen s) {
  switch (s) {
    case Screen::MainMenu:
      return runner_frames("1 " + at(kRestX, kRestY) + "\n", {1});
    case Screen::Settings:
      return runner_frames("1 " + at(kSettingsX, kSettingsY) + " down\n2\n", {3});
    case Screen::CharacterSelection: {
      // The fighter previews animate on one shared counter that turns within 14 ticks (the longest
      // preview), so the screen is any frame of those.
      std::vector<long> ticks;
      for (long t = 2; t <= 16; ++t) ticks.push_back(t);
      return runner_frames("1 " + at(kBeginX, kBeginY) + " down\n15\n", ticks);
    }
    case Screen::SecondPlayerSelection: {
      // The switch lands in tick 3; the previews then run through every state within 14 ticks.
      std::vector<long> ticks;
      for (long t = 4; t <= 18; ++t) ticks.push_back(t);
      return runner_frames(to_second_player() + "15\n", ticks);
    }
    case Screen::Fight: {
      // The same frames once more a whole idle cycle later, when the controls line over the fight's first
      // three seconds has gone: a window caught late shows those.
      std::vector<long> ticks;
      for (long cycle : {0L, kIdleCycleTicks})
        for (long t = kFirstFightTick; t < kFirstFightTick + kAlikeFightTicks; ++t) ticks.push_back(cycle + t);
      return runner_frames(to_second_player() + "1 " + at(kStartX, kStartY) + " down\n" +
                               std::to_string(kIdleCycleTicks + kAlikeFightTicks) + "\n",
                           ticks);
    }
  }
  return {};
}

// The runner's frames of the screens a case passes through, drawn while the game starts up.
class ExpectedFrames {
 public:
  explicit ExpectedFrames(const std::vector<Screen>& screens) {
    for (Screen s : screens) drawing_[s] = std::async(std::launch::async, runner_frames_of, s).share();
  }
  const std::vector<Frame>& of(Screen s) const { return drawing_.at(s).get(); }

 private:
  std::map<Screen, std::shared_future<std::vector<Frame>>> drawing_;
};

// Fails the test unless the window comes to show `screen`.
void expect_shown(GameSession& game, const ExpectedFrames& expected, Screen screen) {
  if (screen == Screen::Fight) {
    const Sighting seen = game.wait_to_look_like(expected.of(screen), kFightWait);
    ASSERT_TRUE(seen.shown) << "the fight never showed; nearest: " << seen.closest << "; " << seen.note;
    return;
  }
  const Sighting seen = game.wait_to_show(expected.of(screen));
  ASSERT_TRUE(seen.shown) << name_of(screen) << " never showed; fewest differing pixels " << seen.fewest_differing
                          << "; " << seen.note;
}

// A walk through the menus by keys, one key every two ticks from the pointer at rest, and the runner's
// frames of the `watched` ticks after each key: a busy game may show a screen a little late.
struct KeyWalk {
  std::vector<std::string> keys;
  std::string script;  // up to the tick after the last key
  std::vector<std::future<std::vector<Frame>>> after_key;
};

KeyWalk walk_by_keys(const std::vector<std::string>& keys, long watched) {
  KeyWalk walk{keys, "1 " + at(kRestX, kRestY) + "\n", {}};
  for (std::size_t k = 0; k < keys.size(); ++k) {
    walk.script += "1 " + keys[k] + "\n";
    const long ticks_so_far = 2 + 2 * static_cast<long>(k);
    std::vector<long> ticks;
    for (long t = ticks_so_far + 1; t <= ticks_so_far + watched; ++t) ticks.push_back(t);
    walk.after_key.push_back(
        std::async(std::launch::async, runner_frames, walk.script + std::to_string(watched) + "\n", ticks));
    walk.script += "1\n";
  }
  return walk;
}

// Taps each key of the walk only once the screen before it is seen, and fails unless the screen each
// key leads to shows: a key that came early would be drained with the one before, on the screen before.
void tap_along(GameSession& game, KeyWalk& walk) {
  for (std::size_t k = 0; k < walk.keys.size(); ++k) {
    game.keyboard().tap(walk.keys[k], std::chrono::milliseconds(150));
    const Sighting seen = game.wait_to_show(walk.after_key[k].get(), 0, kScreenWait);
    ASSERT_TRUE(seen.shown) << walk.keys[k] << " (key " << k + 1
                            << ") never showed its screen; fewest differing pixels " << seen.fewest_differing << "; "
                            << seen.note;
  }
}

void expect_clean_end(GameSession& game) {
  const std::optional<Ending> ending = game.wait_for_end();
  ASSERT_TRUE(ending) << "the game still runs";
  EXPECT_TRUE(ending->exited && ending->code == 0) << "the game " << ending->describe();
  EXPECT_EQ(game.game_errors(), "");
}

TEST(Window, IsTheGamesOwnAndOpensSettingsOnARealClickAndClosesOnRequest) {
  const ExpectedFrames expected({Screen::MainMenu, Screen::Settings});
  GameSession game;
  const Window w = game.window();
  EXPECT_EQ(wm_name(game.x(), w), "Brakmor");
  EXPECT_EQ(net_wm_name(game.x(), w), "Brakmor");
  EXPECT_EQ(net_wm_pid(game.x(), w), game.game_pid());
  const Size size = window_size(game.x(), w);
  EXPECT_EQ(size.width, 1200);
  EXPECT_EQ(size.height, 800);

  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kSettingsX, kSettingsY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::Settings));

  request_close(game.x(), w);
  expect_clean_end(game);
}

TEST(Window, ExitEndsTheProgram) {
  const ExpectedFrames expected({Screen::MainMenu});
  GameSession game;
  game.pointer().move_to(game.window(), kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(game.window(), kExitX, kExitY);
  expect_clean_end(game);
}

// The screens passed through, from the main menu on, to reach `target`.
std::vector<Screen> path_to(Screen target) {
  switch (target) {
    case Screen::MainMenu:
      return {Screen::MainMenu};
    case Screen::Settings:
      return {Screen::MainMenu, Screen::Settings};
    case Screen::CharacterSelection:
      return {Screen::MainMenu, Screen::CharacterSelection};
    case Screen::SecondPlayerSelection:
      return {Screen::MainMenu, Screen::CharacterSelection, Screen::SecondPlayerSelection};
    case Screen::Fight:
      // The fight is played by two players, whose fight the runner can draw.
      return {Screen::MainMenu, Screen::CharacterSelection, Screen::SecondPlayerSelection, Screen::Fight};
  }
  return {};
}

// Where to click, on the screen before it, to open `s`.
std::pair<int, int> way_into(Screen s) {
  switch (s) {
    case Screen::Settings:
      return {kSettingsX, kSettingsY};
    case Screen::CharacterSelection:
      return {kBeginX, kBeginY};
    case Screen::SecondPlayerSelection:
      return {kOpponentX, kOpponentY};
    case Screen::Fight:
      return {kStartX, kStartY};
    case Screen::MainMenu:
      break;
  }
  return {kRestX, kRestY};
}

// Real clicks bring the window along `path` from the main menu, each sent only once the screen it is
// meant for is seen: a busy game drains a click that came early with the one before, and reads the
// pointer where the later one left it.
void go_along(GameSession& game, const ExpectedFrames& expected, const std::vector<Screen>& path) {
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  for (Screen s : path) {
    if (s != Screen::MainMenu) {
      const auto [x, y] = way_into(s);
      game.pointer().click(w, x, y);
    }
    ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, s));
  }
}

class CloseRequest : public testing::TestWithParam<Screen> {};

TEST_P(CloseRequest, EndsTheProgramCleanly) {
  const std::vector<Screen> path = path_to(GetParam());
  const ExpectedFrames expected(path);
  GameSession game;
  const Window w = game.window();

  ASSERT_NO_FATAL_FAILURE(go_along(game, expected, path));

  request_close(game.x(), w);
  expect_clean_end(game);
}

INSTANTIATE_TEST_SUITE_P(OnEveryScreen, CloseRequest,
                         testing::Values(Screen::MainMenu, Screen::Settings, Screen::CharacterSelection, Screen::Fight),
                         [](const testing::TestParamInfo<Screen>& info) { return name_of(info.param); });

// A two-player fight played on the real keyboard. Rak (player one) starts at x 0, Glaid (the second
// player) stays at x 800 facing him. Glaid's shot reaches Rak's heart while Rak stands at x 525..575,
// Rak's claw reaches Glaid's heart from x 625..675; Rak walks 25 px a tick. Real timing is not
// tick-exact, so Rak creeps in by short steps and each range is found by the strikes it brings.

const std::string kRakRight = "h", kRakAttack = "x", kGlaidAttack = "k", kSpace = "space";
// What the replay viewer writes over a 1200 x 800 replay: "Replay" and its count in the top corner, its
// controls above the bottom.
const std::vector<Region> kViewerWords = {{0, 0, 640, 90}, {0, 680, 800, 740}};
const std::string kRakStruck = "игрок попал", kGlaidStruck = "ИИ попал", kDecided = "deapth";
constexpr int kFullHealth = 100, kRakDamage = 10, kGlaidDamage = 13;

// A tap let go at once acts for its own tick only: one step of 25 px, however late a busy machine takes
// it, so no step can carry Rak over a three-position range.
constexpr auto kQuickTap = std::chrono::milliseconds(0);
// The quick taps that bring Rak most of the way in, to x 425 at most, short of Glaid's reach; taps that
// a busy game drains together make fewer steps, never more.
constexpr int kApproachSteps = 17;
constexpr auto kApproachTapsApart = std::chrono::milliseconds(60);
// Longer than a strike cycle (11 ticks for Glaid, 10 for Rak), so a fighter in range lands within it
// even when a busy machine runs the game at a fraction of its speed.
constexpr auto kStrikeWait = std::chrono::seconds(3);
// Far more steps than the 25 px steps from x 0 to x 675.
constexpr int kMostSteps = 40;

Frame rak_has_won() {
  // Rak walks to x 625 and claws ten times; the tenth strike (tick 122) decides the fight.
  return runner_frames(to_second_player() + "1 " + at(kStartX, kStartY) + " down\n25 H\n100 X\n", {129}).at(0);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t count_of(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = lines_of(text);
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Waits until the game has written `line` at least `times` times.
Waited wait_for_line(const GameSession& game, const std::string& line, std::size_t times,
                     std::chrono::milliseconds limit) {
  return wait_until("\"" + line + "\" written " + std::to_string(times) + " times", limit, [&] {
    const std::string output = game.game_output();
    return Look{count_of(output, line) >= times, "the game's output:\n" + output};
  });
}

// Rak steps towards Glaid, letting go of `paused` for each step, until the game has written `line`.
void step_until_written(GameSession& game, const std::string& line, const std::vector<std::string>& paused = {}) {
  for (int step = 0;; ++step) {
    const Waited written = wait_for_line(game, line, 1, kStrikeWait);
    if (written) return;
    ASSERT_LT(step, kMostSteps) << "no strike landed in " << kMostSteps << " steps; " << written.report;
    game.keyboard().tap(kRakRight, kQuickTap, paused);
  }
}

// Glaid shoots over and over while Rak comes into his reach: most of the way in one walk, then step by
// step until a shot lands. Glaid is left shooting.
void walk_into_glaids_reach(GameSession& game) {
  game.keyboard().press({kGlaidAttack});
  game.keyboard().taps(kRakRight, kApproachSteps, kApproachTapsApart);
  ASSERT_NO_FATAL_FAILURE(step_until_written(game, kGlaidStruck));
}

// Rak claws, letting go only to step closer, until a strike lands. He is left clawing.
void claw_until_a_strike_lands(GameSession& game) {
  game.keyboard().press({kRakAttack});
  ASSERT_NO_FATAL_FAILURE(step_until_written(game, kRakStruck, {kRakAttack}));
}

// What the game writes for these strikes in this order: the healths after each, then who struck;
// once a side is out, "deapth" and the healths again.
std::string fight_lines(const std::vector<std::string>& strikers) {
  int rak = kFullHealth, glaid = kFullHealth;
  std::string text;
  for (const std::string& striker : strikers) {
    if (striker == kRakStruck)
      glaid -= kRakDamage;
    else
      rak -= kGlaidDamage;
    text += std::to_string(rak) + " " + std::to_string(glaid) + "\n" + striker + "\n";
    if (rak <= 0 || glaid <= 0) {
      text += kDecided + "\n" + std::to_string(std::max(rak, 0)) + " " + std::to_string(std::max(glaid, 0)) + "\n";
      break;
    }
  }
  return text;
}

// Where the decision is written: the winner's name from (500, 0), "Press space to continue" from
// (300, 600); the areas reach past both texts.
struct Area {
  int left, top, right, bottom;
};
constexpr Area kVerdictAreas[] = {{500, 0, 1200, 80}, {300, 600, 1200, 680}};

// The texts are drawn last and without smoothing, so the runner's pure white pixels in an area are the
// letters; counts them and those the grab lacks.
struct Lettering {
  std::size_t letters = 0;
  std::size_t missing = 0;
};

Lettering lettering(const Frame& runner, const Frame& grabbed, const Area& area) {
  Lettering l;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * runner.width + x;
      if (runner.pixels[i] != 0xFFFFFF) continue;
      ++l.letters;
      l.missing += grabbed.pixels.at(i) != 0xFFFFFF;
    }
  }
  return l;
}

// The real game with SDL's disk audio driver, which writes what the device would play into a file: a
// fight (jumps, attacks, the fight's music) comes out as sound, not silence. Two players fight, whose
// fight the runner can draw: the computer's first moves depend on the dice.
TEST(Window, AFightIsHeardThroughTheAudioDevice) {
  const auto audio = std::filesystem::temp_directory_path() / ("brakmor-audio-" + std::to_string(::getpid()) + ".raw");
  std::filesystem::remove(audio);
  const ExpectedFrames expected(path_to(Screen::Fight));
  GameSession game({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio.string()}});
  const Window w = game.window();
  ASSERT_NO_FATAL_FAILURE(go_along(game, expected, path_to(Screen::Fight)));
  ASSERT_EQ(focus_on(game.x(), w), w);
  const auto fight_began = std::filesystem::file_size(audio);

  for (int i = 0; i < 4; ++i) {
    game.keyboard().tap(kRakAttack, std::chrono::milliseconds(200));
    game.keyboard().tap("t", std::chrono::milliseconds(300));
  }
  // A second of it at least, written since the fight began (16-bit stereo at 48 kHz).
  constexpr std::uintmax_t kSecondOfSound = 48000 * 2 * 2;
  const Waited heard = wait_until("a second of sound since the fight began", kScreenWait, [&] {
    const std::uintmax_t written = std::filesystem::file_size(audio) - fight_began;
    return Look{written >= kSecondOfSound, std::to_string(written) + " bytes"};
  });
  ASSERT_TRUE(heard) << heard.report;
  // SDL's disk driver announces itself on standard error; the game itself must have nothing to say.
  EXPECT_EQ(game.game_errors().find("brakmor"), std::string::npos) << game.game_errors();

  // 16-bit stereo as the game asked for; everything written since the fight began.
  std::ifstream in(audio, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(fight_began));
  std::vector<std::int16_t> samples(std::filesystem::file_size(audio) / 2 - fight_began / 2);
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
  ASSERT_GT(samples.size(), 48000u * 2) << "under a second of sound for two seconds of fight";
  double sum = 0;
  for (std::int16_t s : samples) sum += double(s) * s;
  const double level = std::sqrt(sum / samples.size());
  EXPECT_GT(level, 32767 * 0.01) << "the fight came out silent (-40 dBFS or less)";
  std::filesystem::remove(audio);
}

TEST(Window, TwoPlayersFightOnTheKeyboardUntilOneWins) {
  const ExpectedFrames expected(path_to(Screen::Fight));
  auto won = std::async(std::launch::async, rak_has_won);
  GameSession game;
  const Window w = game.window();
  const Keyboard& keys = game.keyboard();
  ASSERT_NO_FATAL_FAILURE(go_along(game, expected, path_to(Screen::Fight)));
  // No window manager hands out the focus, and the keys go where it is.
  ASSERT_EQ(focus_on(game.x(), w), w);

  ASSERT_NO_FATAL_FAILURE(walk_into_glaids_reach(game));
  keys.release({kGlaidAttack});
  // Then he claws on until the end.
  ASSERT_NO_FATAL_FAILURE(claw_until_a_strike_lands(game));
  const Waited decided = wait_for_line(game, kDecided, 1, std::chrono::seconds(60));
  ASSERT_TRUE(decided) << decided.report;
  keys.release({kRakAttack});

  // Glaid's shots, then Rak's strikes until Glaid is out.
  const std::string output = game.game_output();
  const std::size_t glaid_shots = count_of(output, kGlaidStruck);
  EXPECT_GE(glaid_shots, 1u);
  std::vector<std::string> strikers(glaid_shots, kGlaidStruck);
  strikers.insert(strikers.end(), kFullHealth / kRakDamage, kRakStruck);
  EXPECT_EQ(output, fight_lines(strikers));

  // The window names Rak the winner.
  const Frame runner = won.get();
  Frame last;
  const Waited named = wait_until("the verdict written", kScreenWait, [&] {
    last = grab(game.x(), w);
    if (last.width != runner.width || last.height != runner.height)
      return Look{false, "a " + std::to_string(last.width) + "x" + std::to_string(last.height) + " window"};
    std::size_t missing = 0;
    for (const Area& area : kVerdictAreas) missing += lettering(runner, last, area).missing;
    return Look{missing == 0, std::to_string(missing) + " letter pixels missing"};
  });
  EXPECT_TRUE(named) << named.report;
  ASSERT_EQ(last.width, runner.width);
  ASSERT_EQ(last.height, runner.height);
  for (const Area& area : kVerdictAreas) {
    const Lettering l = lettering(runner, last, area);
    EXPECT_GE(l.letters, 1000u) << "the runner's frame lacks the verdict at " << area.left << "," << area.top;
    EXPECT_EQ(l.missing, 0u) << "of " << l.letters << " letter pixels at " << area.left << "," << area.top;
  }
  if (HasFailure()) save_png(last, std::filesystem::path(BRAKMOR_BUILD_DIR) / "window_test-last-grab.png");

  // Space returns to the menu, where Exit ends the game.
  game.pointer().move_to(w, kRestX, kRestY);
  keys.tap(kSpace, std::chrono::milliseconds(150));
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kExitX, kExitY);
  expect_clean_end(game);
}

// The ticks of a replay at which the runner's trace has the game write `line`.
std::vector<long> ticks_writing(const std::filesystem::path& replay, const std::string& line) {
  TempDir dir;
  std::filesystem::create_directory_symlink(std::filesystem::path(BRAKMOR_BUILD_DIR) / "sprites",
                                            dir.path() / "sprites");
  Launch launch;
  launch.argv = {BRAKMOR_SIM, "--replay", std::filesystem::absolute(replay).string(), "--trace", "trace.jsonl"};
  launch.directory = dir.path();
  launch.environment["SDL_VIDEODRIVER"] = "dummy";
  launch.environment["SDL_AUDIODRIVER"] = "dummy";
  launch.errors = dir.path() / "errors.txt";
  const Ending ending = run_to_end(launch, std::chrono::seconds(60));
  if (!ending.exited || ending.code != 0)
    throw std::runtime_error("brakmor-sim " + ending.describe() + ":\n" + read_file(dir.path() / "errors.txt"));
  std::vector<long> ticks;
  for (const std::string& traced : lines_of(read_file(dir.path() / "trace.jsonl")))
    if (traced.find("\"" + line + "\"") != std::string::npos)
      ticks.push_back(std::stol(traced.substr(traced.find(':') + 1)));
  return ticks;
}

// The ticks a replay holds: the first number of each line after the header.
long ticks_in(const std::string& replay) {
  long ticks = 0;
  for (const std::string& line : lines_of(replay))
    if (!line.starts_with("#")) ticks += std::stol(line);
  return ticks;
}

// Whether a grab lies within the frame oracle's tolerance of one of `expected`; `nearest` says how close
// the nearest came otherwise.
bool looks_like_one_of(const Frame& grabbed, const std::vector<Frame>& expected, std::string* nearest = nullptr) {
  double best = -1;
  for (const Frame& f : expected) {
    const frames::Difference d = frames::compare(as_image(f), as_image(grabbed));
    if (frames::within_tolerance(d)) return true;
    if (nearest && d.same_size && (best < 0 || d.worst_block < best)) {
      best = d.worst_block;
      *nearest = d.describe();
    }
  }
  return false;
}

// A two-player fight played with real keys under --record, its strikes landing, then closed: the replay
// it leaves draws, headless, the frames the window showed, and played in the window it shows them again,
// writes the same lines and keeps its last frame until Space.
TEST(Window, ARecordedFightPlaysBackTheSameHeadlessAndInTheWindow) {
  TempDir place;
  const std::filesystem::path recorded = place.path() / "fight.brakmor-replay";
  const std::filesystem::path kept = place.path() / "data" / "brakmor" / "replays";
  const ExpectedFrames expected(path_to(Screen::Fight));
  std::vector<Frame> after_glaid, after_rak;  // grabbed as each first strike is written
  std::string played;
  {
    SessionSetup setup;
    setup.arguments = {"--record", recorded.string()};
    setup.environment["XDG_DATA_HOME"] = (place.path() / "data").string();
    GameSession game(setup);
    const Window w = game.window();
    const Keyboard& keys = game.keyboard();
    ASSERT_NO_FATAL_FAILURE(go_along(game, expected, path_to(Screen::Fight)));
    ASSERT_EQ(focus_on(game.x(), w), w);

    ASSERT_NO_FATAL_FAILURE(walk_into_glaids_reach(game));
    for (int i = 0; i < 3; ++i) after_glaid.push_back(grab(game.x(), w));
    keys.release({kGlaidAttack});
    ASSERT_NO_FATAL_FAILURE(claw_until_a_strike_lands(game));
    for (int i = 0; i < 3; ++i) after_rak.push_back(grab(game.x(), w));
    keys.release({kRakAttack});
    request_close(game.x(), w);
    ASSERT_NO_FATAL_FAILURE(expect_clean_end(game));
    played = game.game_output();
  }

  const std::string replay = read_file(recorded);
  ASSERT_TRUE(replay.starts_with("#! brakmor replay 1\n#! --seed ")) << replay;
  EXPECT_NE(replay.find(" --size 1200x800\n"), std::string::npos) << replay;
  // The session had a fight, so it was kept too, under our own name.
  std::vector<std::string> kept_names;
  for (const auto& entry : std::filesystem::directory_iterator(kept)) kept_names.push_back(entry.path().filename());
  ASSERT_EQ(kept_names.size(), 1u);
  EXPECT_TRUE(kept_names[0].ends_with(".brakmor-replay")) << kept_names[0];

  // Headless, each first strike lands at a tick; what the window showed just after lies within the frame
  // oracle's tolerance of what the runner draws over the next ticks.
  const long glaid_tick = ticks_writing(recorded, kGlaidStruck).at(0);
  const long rak_tick = ticks_writing(recorded, kRakStruck).at(0);
  const long last_tick = ticks_in(replay);
  // A grab may come just before the strike's frame is presented (its line is written first) or a little
  // after it; the session ended soon after the last.
  const auto shots_from = [&](long strike) {
    std::vector<long> ticks;
    for (long t = strike - 2; t < strike + 16 && t <= last_tick; ++t) ticks.push_back(t);
    return ticks;
  };
  const std::vector<Frame> near_glaid = replay_frames(recorded, shots_from(glaid_tick));
  const std::vector<Frame> near_rak = replay_frames(recorded, shots_from(rak_tick));
  const std::vector<Frame> last = replay_frames(recorded, {last_tick});
  for (const auto& [grabs, near, what] :
       {std::tuple{&after_glaid, &near_glaid, "Glaid's shot"}, std::tuple{&after_rak, &near_rak, "Rak's strike"}}) {
    for (std::size_t i = 0; i < grabs->size(); ++i) {
      std::string nearest;
      EXPECT_TRUE(looks_like_one_of((*grabs)[i], *near, &nearest))
          << "grab " << i << " after " << what << " (frames " << near->size() << "); nearest: " << nearest;
      if (HasFailure()) save_png((*grabs)[i], std::filesystem::path(BRAKMOR_BUILD_DIR) / "window_test-replay-grab.png");
    }
  }

  // In the window the replay shows those frames again, under the viewer's corner and above its controls,
  // writes the same lines, and stays on its last frame.
  SessionSetup watching;
  watching.arguments = {"--replay", recorded.string()};
  watching.environment["XDG_DATA_HOME"] = (place.path() / "data").string();
  GameSession game(watching);
  const Window w = game.window();
  // It plays at the game's speed, 50 ms a tick, slower on a busy machine: the waits grow with its length.
  const auto playing = kScreenWait + 3 * std::chrono::milliseconds(50) * last_tick;
  const Sighting shot = game.wait_to_look_like(near_glaid, playing, kViewerWords);
  EXPECT_TRUE(shot.shown) << "Glaid's shot never showed; nearest: " << shot.closest << "; " << shot.note;
  const Sighting end = game.wait_to_look_like(last, playing, kViewerWords);
  ASSERT_TRUE(end.shown) << "the last frame never showed; nearest: " << end.closest << "; " << end.note;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::vector<Frame> last_bare;
  for (const Frame& f : last) last_bare.push_back(without(f, kViewerWords));
  EXPECT_TRUE(looks_like_one_of(without(grab(game.x(), w), kViewerWords), last_bare)) << "the last frame did not stay";
  EXPECT_EQ(game.game_output(), played);
  ASSERT_EQ(focus_on(game.x(), w), w);
  game.keyboard().tap(kSpace, std::chrono::milliseconds(150));
  expect_clean_end(game);
  // Watching keeps nothing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept), std::filesystem::directory_iterator()), 1);
}

// The main menu's Replays entry: 520<x<780, 550<y<650.
constexpr int kReplaysX = 600, kReplaysY = 600;
// The viewer's count, "tick N / M   m:ss   xS", runs along these rows of the top corner.
constexpr int kCountTop = 46, kCountBottom = 76, kCountRight = 640;

// The pure white pixels of `frame` within a box: the count's letters (the watched fight has none).
std::vector<std::pair<int, int>> white_in(const Frame& frame, int left, int top, int right, int bottom) {
  std::vector<std::pair<int, int>> white;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (frame.pixels[static_cast<std::size_t>(y) * frame.width + x] == 0xFFFFFF)
        white.emplace_back(x - left, y - top);
  return white;
}

// Whether `letters` (white pixels, relative to their box) stand somewhere along the count's rows.
bool count_shows(const Frame& grabbed, const std::vector<std::pair<int, int>>& letters, int top) {
  if (grabbed.width < kCountRight || letters.empty()) return false;
  for (int x0 = 0; x0 < kCountRight - 40; ++x0) {
    const bool all = std::ranges::all_of(letters, [&](const std::pair<int, int>& p) {
      return grabbed.pixels[static_cast<std::size_t>(top + p.second) * grabbed.width + x0 + p.first] == 0xFFFFFF;
    });
    if (all) return true;
  }
  return false;
}

// The kept replays in the window: Replays opened by a real click, a replay watched by real keys, paused
// and set to twice the speed, let go on, then Escape back to the list and once more to the main menu.
TEST(Window, ReplaysAreListedWatchedAtTwiceTheSpeedAndLeft) {
  TempDir place;
  const std::filesystem::path folder = place.path() / "data" / "brakmor" / "replays";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "2026-12-10T10-00-00.brakmor-replay")
      << "#! brakmor replay 1\n#! --seed 1 --size 1200x800 --fight Rak,Rumble --second\n25 H\n600 X\n";
  const std::vector<std::string> shelf = {"--replays", folder.string()};
  // The runner, on the same folder: the list as the click left it; the replay paused on its first tick,
  // at the normal speed and then at twice it; the list after Escape, Watch picked by the keys.
  const std::string open = "1 " + at(kReplaysX, kReplaysY) + " down\n1 " + at(kRestX, kRestY) + "\n";
  auto listed = std::async(std::launch::async, [&] { return runner_frames_given(shelf, open + "2\n", {4}); });
  auto paused = std::async(std::launch::async, [&] {
    return runner_frames_given(shelf, open + "1 Return\n1\n1 Return\n1\n1 Up\n1\n", {5, 7});
  });
  // Escape back to the list, and once more to the main menu, its arrow then on its first entry.
  auto back = std::async(std::launch::async, [&] {
    return runner_frames_given(shelf, open + "1 Return\n1 Escape\n2\n1 Escape\n2\n", {6, 9});
  });
  const ExpectedFrames expected({Screen::MainMenu});

  // The speed's letters: where "x1" and "x2" differ, with the "x" before them.
  const std::vector<Frame> speeds = paused.get();
  int left = kCountRight, right = 0;
  for (int y = kCountTop; y < kCountBottom; ++y)
    for (int x = 0; x < kCountRight; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * speeds[0].width + x;
      if (speeds[0].pixels[i] != speeds[1].pixels[i]) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
    }
  ASSERT_LT(left, right) << "the runner shows no change of speed";
  right = std::min(right, left + 24);  // the digit only, should the words after it have moved
  const auto twice = white_in(speeds[1], std::max(left - 18, 0), kCountTop, right, kCountBottom);
  const auto once = white_in(speeds[0], std::max(left - 18, 0), kCountTop, right, kCountBottom);
  ASSERT_GT(twice.size(), 20u);

  SessionSetup setup;
  setup.environment["XDG_DATA_HOME"] = (place.path() / "data").string();
  GameSession game(setup);
  const Window w = game.window();
  const Keyboard& keys = game.keyboard();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kReplaysX, kReplaysY);
  game.pointer().move_to(w, kRestX, kRestY);
  const Sighting list = game.wait_to_show(listed.get());
  ASSERT_TRUE(list.shown) << "the list never showed; fewest differing pixels " << list.fewest_differing << "; "
                          << list.note;
  ASSERT_EQ(focus_on(game.x(), w), w);

  keys.tap("Return", std::chrono::milliseconds(150));
  const Sighting playing = game.wait_until([&](const Frame& f) { return count_shows(f, once, kCountTop); });
  ASSERT_TRUE(playing.shown) << "the replay never played at the normal speed; " << playing.note;
  keys.tap("Return", std::chrono::milliseconds(150));
  keys.tap("Up", std::chrono::milliseconds(150));
  const Sighting doubled = game.wait_until([&](const Frame& f) { return count_shows(f, twice, kCountTop); });
  ASSERT_TRUE(doubled.shown) << "twice the speed never showed; " << doubled.note;
  // Paused, the count stands; let go on, it runs, still at twice the speed.
  const Frame stood = grab(game.x(), w);
  keys.tap("Return", std::chrono::milliseconds(150));
  const Sighting runs = game.wait_until([&](const Frame& f) {
    return count_shows(f, twice, kCountTop) && white_in(f, 0, kCountTop, kCountRight, kCountBottom) !=
                                                   white_in(stood, 0, kCountTop, kCountRight, kCountBottom);
  });
  EXPECT_TRUE(runs.shown) << "the replay never went on at twice the speed; " << runs.note;

  const std::vector<Frame> returns = back.get();
  keys.tap("Escape", std::chrono::milliseconds(150));
  const Sighting again = game.wait_to_show({returns.at(0)});
  ASSERT_TRUE(again.shown) << "the list never came back; fewest differing pixels " << again.fewest_differing << "; "
                           << again.note;
  keys.tap("Escape", std::chrono::milliseconds(150));
  const Sighting menu = game.wait_to_show({returns.at(1)});
  ASSERT_TRUE(menu.shown) << "the main menu never came back; fewest differing pixels " << menu.fewest_differing << "; "
                          << menu.note;
  request_close(game.x(), w);
  expect_clean_end(game);
}

// The settings screen's controls: "Resolution" turns through the sizes, "Apply" takes the one shown.
constexpr int kResolutionX = 575, kResolutionY = 350;
constexpr int kApplyX = 575, kApplyY = 450;
// Where the size shown beside "Resolution" is written, from (500, 300), at every window size.
constexpr Area kShownSize{500, 300, 800, 360};

// Whether `grabbed` writes the same letters in `area` as the runner's `drawn`: the texts are drawn last
// and without smoothing, so their pixels are the pure white ones.
bool same_letters(const Frame& drawn, const Frame& grabbed, const Area& area, std::size_t* differing = nullptr) {
  if (grabbed.width < area.right || grabbed.height < area.bottom) return false;
  std::size_t count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      count += (drawn.pixels[static_cast<std::size_t>(y) * drawn.width + x] == 0xFFFFFF) !=
               (grabbed.pixels[static_cast<std::size_t>(y) * grabbed.width + x] == 0xFFFFFF);
  if (differing) *differing = count;
  return count == 0;
}

std::string as_text(Size size, Position at) {
  return std::to_string(size.width) + "x" + std::to_string(size.height) + " at (" + std::to_string(at.x) + ", " +
         std::to_string(at.y) + ")";
}

// Each size change leaves the window wholly on the display (1920 x 1080 under our Xvfb), centred.
TEST(Window, StaysCentredOnItsDisplayAfterEverySizeChange) {
  const ExpectedFrames expected({Screen::MainMenu, Screen::Settings});
  // The settings screen after each of three turns of "Resolution": it shows 1200 x 800, 1600 x 900, 800 x 700.
  auto turned = std::async(std::launch::async, [] {
    return runner_frames("1 " + at(kSettingsX, kSettingsY) + " down\n2\n" + "1 " + at(kResolutionX, kResolutionY) +
                             " down\n1\n" +
                             "1 down\n1\n"
                             "1 down\n1\n",
                         {5, 7, 9});
  });
  GameSession game;
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kSettingsX, kSettingsY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::Settings));
  const Size display = screen_size(game.x());
  ASSERT_EQ(display.width, 1920);
  ASSERT_EQ(display.height, 1080);
  const std::vector<Frame> shown_sizes = turned.get();

  // One turn of "Resolution" each, from 800 x 700 shown: the sizes in the order they come.
  const Size sizes[] = {{1200, 800}, {1600, 900}, {800, 700}, {1200, 800}};
  for (std::size_t turn = 0; turn < std::size(sizes); ++turn) {
    const Size wanted = sizes[turn];
    const Position centred{(display.width - wanted.width) / 2, (display.height - wanted.height) / 2};
    game.pointer().click(w, kResolutionX, kResolutionY);
    // "Apply" only once the turned size is seen: a busy game could drain both clicks in one tick, and
    // it reads the pointer where the second left it.
    const Frame& label = shown_sizes[turn % shown_sizes.size()];
    const Waited turned_to = wait_until(as_text(wanted, centred) + " shown beside Resolution", kScreenWait, [&] {
      const Frame grabbed = grab(game.x(), w);
      std::size_t differing = 0;
      const bool same = same_letters(label, grabbed, kShownSize, &differing);
      return Look{same, std::to_string(differing) + " letter pixels differ in a " + std::to_string(grabbed.width) +
                            "x" + std::to_string(grabbed.height) + " window"};
    });
    ASSERT_TRUE(turned_to) << turned_to.report;
    game.pointer().click(w, kApplyX, kApplyY);
    Size size{};
    Position place{};
    const Waited placed = wait_until("the window to be " + as_text(wanted, centred), kScreenWait, [&] {
      size = window_size(game.x(), w);
      place = window_position(game.x(), w);
      return Look{
          size.width == wanted.width && size.height == wanted.height && place.x == centred.x && place.y == centred.y,
          as_text(size, place)};
    });
    EXPECT_TRUE(placed) << placed.report;
    EXPECT_LE(place.x + size.width, display.width);
    EXPECT_LE(place.y + size.height, display.height);
  }
  request_close(game.x(), w);
  expect_clean_end(game);
}

// A key tapped for 30 ms, shorter than a tick, still makes its jump: each of six real taps of T lifts
// Rak off the ground. His hop lasts nine ticks, shorter than a look at the window may take on a busy
// machine, so what the game did is read from its own recording of the session: every tap is there as a
// press of T, and the runner, replaying it, lifts Rak off the ground in exactly those ticks. The window
// is watched only to space the taps: each comes once Rak stands and the hop before is surely over.
constexpr frames::Rect kRaksSide{0, 100, 400, 600};

frames::Image raks_side(const Frame& f) {
  frames::Image side(kRaksSide.w, kRaksSide.h);
  for (int y = 0; y < kRaksSide.h; ++y)
    for (int x = 0; x < kRaksSide.w; ++x)
      side.at(x, y) = 0xFF000000u | f.pixels[static_cast<std::size_t>(y + kRaksSide.y) * f.width + x + kRaksSide.x];
  return side;
}

// Rak's side of the window as the runner draws it standing through a whole breath.
std::vector<frames::Image> rak_standing() {
  const std::string start = to_second_player() + "1 " + at(kStartX, kStartY) + " down\n";
  std::vector<long> breath;
  for (long t = 6; t < 6 + kAlikeFightTicks; ++t) breath.push_back(t);
  std::vector<frames::Image> sides;
  for (const Frame& f : runner_frames(start + std::to_string(5 + kAlikeFightTicks) + "\n", breath))
    sides.push_back(raks_side(f));
  return sides;
}

// Only Rak's part of the window is read: a look at the whole window on a busy machine is slow.
frames::Image raks_side_shown(XConnection& x, Window w) {
  return as_image(grab(x, w, kRaksSide.x, kRaksSide.y, kRaksSide.w, kRaksSide.h));
}

bool shows_one_of(const frames::Image& side, const std::vector<frames::Image>& sides) {
  return std::any_of(sides.begin(), sides.end(),
                     [&](const frames::Image& f) { return frames::within_tolerance(frames::compare(f, side)); });
}

// The game draws one picture a tick, so each new picture of Rak's side seen is at least one tick more.
// The first seen may have been drawn before the tap arrived, and the tick after it may have drained
// the window's events just before; the tick of the second surely took the tap. Nine ticks of hop follow,
// and the landing.
constexpr int kPicturesPastAHop = 12;

Waited wait_for_new_pictures(XConnection& x, Window w, int count) {
  frames::Image last = raks_side_shown(x, w);
  int seen = 0;
  return wait_until(std::to_string(count) + " new pictures of Rak's side", kScreenWait, [&] {
    frames::Image now = raks_side_shown(x, w);
    if (now.pixels != last.pixels) ++seen, last = std::move(now);
    return Look{seen >= count, std::to_string(seen) + " new pictures"};
  });
}

// The ticks (counted from 1, as the runner's trace counts them) in which a replay presses T: tapped
// within the tick, or held where the tick before did not hold it.
std::vector<long> jump_presses(const std::string& replay) {
  std::vector<long> presses;
  std::istringstream lines(replay);
  std::string line;
  long tick = 0;
  bool held_before = false;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    long count = 0;
    words >> count;
    bool held = false, tapped = false;
    for (std::string word; words >> word;) held = held || word == "T", tapped = tapped || word == "+T";
    for (long nth = 0; nth < count; ++nth) {
      ++tick;
      if ((nth == 0 && tapped) || (held && !held_before)) presses.push_back(tick);
      held_before = held;
    }
  }
  return presses;
}

// The ticks of a runner's trace in which player one leaves the ground.
std::vector<long> takeoffs(const std::string& trace) {
  std::vector<long> ticks;
  std::istringstream lines(trace);
  bool airborne_before = false;
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json tick = nlohmann::json::parse(line);
    const nlohmann::json& one = tick["p1"];
    const bool airborne = !one.is_null() && one["y"].get<double>() < one["dno"].get<double>();
    if (airborne && !airborne_before) ticks.push_back(tick["tick"].get<long>());
    airborne_before = airborne;
  }
  return ticks;
}

TEST(Window, AThirtyMillisecondTapOfTheJumpKeyMakesAJump) {
  constexpr int kTaps = 6;
  const ExpectedFrames expected(path_to(Screen::Fight));
  auto standing = std::async(std::launch::async, rak_standing);
  TempDir kept;
  const std::filesystem::path replay = kept.path() / "session.replay";
  SessionSetup setup;
  setup.arguments = {"--record", replay.string()};
  setup.environment["XDG_DATA_HOME"] = (kept.path() / "data").string();  // the kept replays: not the user's
  GameSession game(setup);
  const Window w = game.window();
  ASSERT_NO_FATAL_FAILURE(go_along(game, expected, path_to(Screen::Fight)));
  ASSERT_EQ(focus_on(game.x(), w), w);
  const std::vector<frames::Image> rak = standing.get();

  for (int tap = 0; tap < kTaps; ++tap) {
    // A tap while he is in the air makes no jump.
    const Waited stands = wait_until("Rak standing before tap " + std::to_string(tap + 1), kScreenWait, [&] {
      return Look{shows_one_of(raks_side_shown(game.x(), w), rak), "another picture of Rak"};
    });
    ASSERT_TRUE(stands) << stands.report;
    game.keyboard().tap("t", std::chrono::milliseconds(30));
    const Waited past = wait_for_new_pictures(game.x(), w, kPicturesPastAHop);
    ASSERT_TRUE(past) << past.report;
  }
  request_close(game.x(), w);
  ASSERT_NO_FATAL_FAILURE(expect_clean_end(game));

  const std::string recorded = read_file(replay);
  const std::vector<long> presses = jump_presses(recorded);
  EXPECT_EQ(presses.size(), std::size_t{kTaps}) << recorded;
  EXPECT_EQ(takeoffs(replay_trace(replay)), presses) << recorded;
}

// The settings' Controls page by the real keyboard: Tab turns to it, Down twice and Return listen for
// player one's jump, J binds it, Escape twice leads back to the main menu, where real clicks begin a
// two-player fight. There J makes Rak jump and T, the old key, does nothing. Each key is pressed once the
// screen it is meant for is seen; what the fight did is read, as in the test above, from the session's
// own recording, which the runner plays back through the same page to the same takeoffs. The settings
// file keeps J.
TEST(Window, AJumpKeyBoundOnTheControlsPageJumpsInTheNextFight) {
  struct Press {
    std::string in_window;  // xdotool's name
    std::string in_script;  // the runner's word for the same press
  };
  const std::vector<Press> presses = {{"Tab", "Tab"},  {"Down", "Down"},     {"Down", "Down"},    {"Return", "Return"},
                                      {"j", "+key:J"}, {"Escape", "Escape"}, {"Escape", "Escape"}};
  std::string script = "1 " + at(kRestX, kRestY) + "\n1 " + at(kSettingsX, kSettingsY) + " down\n1\n";
  long ticks = 3;
  std::vector<std::future<std::vector<Frame>>> after_key;
  const auto frames_after = [&](const std::string& line) {
    script += line;
    ++ticks;
    std::vector<long> shown;
    for (long t = ticks; t < ticks + 15; ++t) shown.push_back(t);
    after_key.push_back(std::async(std::launch::async, runner_frames, script + "15\n", shown));
    script += "1\n";
    ++ticks;
  };
  for (const Press& p : presses) frames_after("1 " + p.in_script + "\n");
  // Then by clicks: the selection, the second player as the opponent, START.
  const std::pair<int, int> clicks[] = {{kBeginX, kBeginY}, {kOpponentX, kOpponentY}};
  for (const auto& [x, y] : clicks) frames_after("1 " + at(x, y) + " down\n");
  // The two idle fighters, as in Screen::Fight, with this session's keys in the hint.
  script += "1 " + at(kStartX, kStartY) + " down\n";
  const long first_fight_tick = ticks + 2;  // the tick after START's
  std::vector<long> fight_ticks;
  for (long cycle : {0L, kIdleCycleTicks})
    for (long t = first_fight_tick; t < first_fight_tick + kAlikeFightTicks; ++t) fight_ticks.push_back(cycle + t);
  auto fight = std::async(std::launch::async, runner_frames,
                          script + std::to_string(1 + kIdleCycleTicks + kAlikeFightTicks) + "\n", fight_ticks);
  const ExpectedFrames expected({Screen::MainMenu, Screen::Settings});

  TempDir kept;
  const std::filesystem::path replay = kept.path() / "session.replay";
  SessionSetup setup;
  setup.arguments = {"--record", replay.string()};
  setup.environment["XDG_DATA_HOME"] = (kept.path() / "data").string();  // the kept replays: not the user's
  GameSession game(setup);
  const Window w = game.window();
  ASSERT_NO_FATAL_FAILURE(go_along(game, expected, path_to(Screen::Settings)));
  ASSERT_EQ(focus_on(game.x(), w), w);
  std::size_t k = 0;
  for (const Press& p : presses) {
    game.keyboard().tap(p.in_window, std::chrono::milliseconds(150));
    const Sighting seen = game.wait_to_show(after_key[k++].get(), 0, kScreenWait);
    ASSERT_TRUE(seen.shown) << p.in_window << " never showed its screen; fewest differing pixels "
                            << seen.fewest_differing << "; " << seen.note;
  }
  for (const auto& [x, y] : clicks) {
    game.pointer().click(w, x, y);
    const Sighting seen = game.wait_to_show(after_key[k++].get(), 0, kScreenWait);
    ASSERT_TRUE(seen.shown) << "the click at " << x << "," << y << " never showed its screen; fewest differing pixels "
                            << seen.fewest_differing << "; " << seen.note;
  }
  game.pointer().click(w, kStartX, kStartY);
  const std::vector<Frame> fighting = fight.get();
  const Sighting started = game.wait_to_look_like(fighting, kFightWait);
  ASSERT_TRUE(started.shown) << "the fight never showed; nearest: " << started.closest << "; " << started.note;

  // Rak standing through a whole breath, as this run's runner draws him.
  std::vector<frames::Image> rak;
  for (std::size_t f = 0; f < static_cast<std::size_t>(kAlikeFightTicks); ++f) rak.push_back(raks_side(fighting[f]));
  // J, T, J: two jumps. Were J not bound, there would be one (T's); were T still bound, three.
  for (const char* key : {"j", "t", "j"}) {
    const Waited stands = wait_until(std::string("Rak standing before ") + key, kScreenWait, [&] {
      return Look{shows_one_of(raks_side_shown(game.x(), w), rak), "another picture of Rak"};
    });
    ASSERT_TRUE(stands) << stands.report;
    game.keyboard().tap(key, std::chrono::milliseconds(30));
    const Waited past = wait_for_new_pictures(game.x(), w, kPicturesPastAHop);
    ASSERT_TRUE(past) << past.report;
  }
  request_close(game.x(), w);
  ASSERT_NO_FATAL_FAILURE(expect_clean_end(game));

  const std::string recorded = read_file(replay);
  EXPECT_NE(recorded.find("+key:J"), std::string::npos) << recorded;
  // In the fight J's two taps are the jump key's presses and T's are nobody's. (J, still held on the page
  // just after it was bound, drives the jump key there already.)
  const std::string played = replay_trace(replay);
  long fight_from = 0;
  std::istringstream played_lines(played);
  for (std::string line; fight_from == 0 && std::getline(played_lines, line);) {
    const nlohmann::json tick = nlohmann::json::parse(line);
    if (tick["current"] == 1) fight_from = tick["tick"].get<long>();
  }
  ASSERT_GT(fight_from, 0) << "the replay never reached the fight";
  std::vector<long> jumps;
  for (long press : jump_presses(recorded))
    if (press >= fight_from) jumps.push_back(press);
  EXPECT_EQ(jumps.size(), 2u) << recorded;
  EXPECT_EQ(takeoffs(played), jumps) << recorded;
  EXPECT_NE(game.settings_file().find("jump = J"), std::string::npos) << game.settings_file();
}

// The match's options by the real keyboard: Return begins, Tab takes the selection's arrow to the
// options, Right makes the match a best of 3 (its words change), and Tab takes the arrow back out to
// START. Each key is pressed only once the screen it is meant for is seen, as in the test below.
TEST(Window, TabLeadsTheKeysToTheMatchOptionsAndBack) {
  KeyWalk walk = walk_by_keys({"Return", "Tab", "Right", "Tab"}, 15);
  const ExpectedFrames expected({Screen::MainMenu});
  GameSession game;
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  ASSERT_EQ(focus_on(game.x(), w), w);
  ASSERT_NO_FATAL_FAILURE(tap_along(game, walk));
  request_close(game.x(), w);
  expect_clean_end(game);
}

// The Online screen's Join field takes what the real keyboard types, through SDL's text input: Right
// twice reaches Training and Down Online, Return opens it, Down and Return open Join; the address typed
// shows in the field as the runner draws its text: word, Backspace takes its last character back, and
// Ctrl+V pastes what another program holds on the clipboard.
TEST(Window, TheJoinFieldTakesWhatIsTypedOnTheRealKeyboard) {
  KeyWalk walk = walk_by_keys({"Right", "Right", "Down", "Return", "Down", "Return"}, 2);
  const std::string& by_keys = walk.script;
  const long join_ticks = 2 + 2 * static_cast<long>(walk.keys.size());
  auto typed = std::async(std::launch::async, runner_frames, by_keys + "1 text:127.0.0.1:7510\n2\n",
                          std::vector<long>{join_ticks + 2});
  const std::string erase = by_keys + "1 text:127.0.0.1:7510\n1 backspace\n";
  auto erased = std::async(std::launch::async, runner_frames, erase + "2\n", std::vector<long>{join_ticks + 3});
  auto pasted =
      std::async(std::launch::async, runner_frames, erase + "1 text:9\n2\n", std::vector<long>{join_ticks + 4});
  const ExpectedFrames expected({Screen::MainMenu});
  GameSession game;
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  ASSERT_EQ(focus_on(game.x(), w), w);
  ASSERT_NO_FATAL_FAILURE(tap_along(game, walk));
  game.keyboard().type("127.0.0.1:7510", std::chrono::milliseconds(40));
  const Sighting shown = game.wait_to_show(typed.get(), 0, kScreenWait);
  ASSERT_TRUE(shown.shown) << "the address never showed in the field; fewest differing pixels "
                           << shown.fewest_differing << "; " << shown.note;
  game.keyboard().tap("BackSpace", std::chrono::milliseconds(60));
  const Sighting after_backspace = game.wait_to_show(erased.get(), 0, kScreenWait);
  ASSERT_TRUE(after_backspace.shown) << "Backspace took nothing back; fewest differing pixels "
                                     << after_backspace.fewest_differing << "; " << after_backspace.note;
  const XClipboard clipboard(game.display(), "9");
  ASSERT_TRUE(clipboard.owned());
  game.keyboard().tap("ctrl+v", std::chrono::milliseconds(60));
  const Sighting after_paste = game.wait_to_show(pasted.get(), 0, kScreenWait);
  ASSERT_TRUE(after_paste.shown) << "Ctrl+V pasted nothing; the clipboard was asked " << clipboard.asked()
                                 << " times; fewest differing pixels " << after_paste.fewest_differing << "; "
                                 << after_paste.note;
  request_close(game.x(), w);
  expect_clean_end(game);
}

// The menus by the real keyboard alone, the pointer resting over no control: Return begins, Down twice
// reaches the opponent switch and Return makes it a second player (whose fight the runner can draw),
// Down and Return start Rak against Glaid; Escape pauses the fight, Up (round to the last entry) and
// Return quit it to the main menu, where the keys' arrow stands on "Begin the fight".
TEST(Window, TheKeyboardAloneReachesAFightPausesItAndQuits) {
  // Each key is pressed only once the screen it is meant for is seen. What each of the first five
  // leaves: the selection with its previews turning over 14 ticks; the last starts the fight.
  KeyWalk walk = walk_by_keys({"Return", "Down", "Down", "Return", "Down"}, 15);
  const std::string& by_keys = walk.script;
  const std::string start_by_keys = by_keys + "1 Return\n";
  const std::string pause_by_keys = start_by_keys + "5\n1 Escape\n2\n";
  const std::string up_by_keys = pause_by_keys + "1 Up\n3\n";
  const std::string quit_by_keys = up_by_keys + "1 Return\n2\n";
  const ExpectedFrames expected({Screen::MainMenu, Screen::Fight});
  auto paused = std::async(std::launch::async, [&] { return runner_frames(pause_by_keys, {20}); });
  auto up = std::async(std::launch::async, [&] { return runner_frames(up_by_keys, {22}); });
  auto quit = std::async(std::launch::async, [&] { return runner_frames(quit_by_keys, {27}); });
  GameSession game;
  const Window w = game.window();
  const Keyboard& keys = game.keyboard();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  ASSERT_EQ(focus_on(game.x(), w), w);

  const auto press = [&](const std::string& key) { keys.tap(key, std::chrono::milliseconds(150)); };
  ASSERT_NO_FATAL_FAILURE(tap_along(game, walk));
  press("Return");
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::Fight));

  // The idle fighters may be at another step of their breathing when a key lands than in the runner's
  // run: only their pixels may differ (under a quarter of the window), while the dimmed frame and the
  // pause menu must show.
  constexpr std::size_t kFightersPixels = 1200 * 800 / 4;
  press("Escape");
  const Sighting pause_shown = game.wait_to_show(paused.get(), kFightersPixels, kScreenWait);
  ASSERT_TRUE(pause_shown.shown) << "no pause menu; fewest differing pixels " << pause_shown.fewest_differing << "; "
                                 << pause_shown.note;
  press("Up");
  const Sighting last_entry = game.wait_to_show(up.get(), kFightersPixels, kScreenWait);
  ASSERT_TRUE(last_entry.shown) << "Up never reached the last entry; fewest differing pixels "
                                << last_entry.fewest_differing << "; " << last_entry.note;
  press("Return");
  const Sighting menu_shown = game.wait_to_show(quit.get(), 0, kScreenWait);
  ASSERT_TRUE(menu_shown.shown) << "not back on the main menu; fewest differing pixels " << menu_shown.fewest_differing
                                << "; " << menu_shown.note;

  request_close(game.x(), w);
  expect_clean_end(game);
}

}  // namespace
}  // namespace brakmor::e2e
