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

enum class Screen { MainMenu, Settings, CharacterSelection, Fight };

std::string name_of(Screen s) {
  switch (s) {
    case Screen::MainMenu:
      return "MainMenu";
    case Screen::Settings:
      return "Settings";
    case Screen::CharacterSelection:
      return "CharacterSelection";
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
    case Screen::Fight: {
      // The same frames once more a whole idle cycle later, when the controls line over the fight's first
      // three seconds has gone: a window caught late shows those.
      std::vector<long> ticks;
      for (long cycle : {0L, kIdleCycleTicks})
        for (long t = kFirstFightTick; t < kFirstFightTick + kAlikeFightTicks; ++t) ticks.push_back(cycle + t);
      return runner_frames("1 " + at(kBeginX, kBeginY) + " down\n1 " + at(kOpponentX, kOpponentY) + "\n1 tap\n1 " +
                               at(kStartX, kStartY) + " down\n" + std::to_string(kIdleCycleTicks + kAlikeFightTicks) +
                               "\n",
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
    case Screen::Fight:
      return {Screen::MainMenu, Screen::CharacterSelection, Screen::Fight};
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
    case Screen::Fight:
      return {kStartX, kStartY};
    case Screen::MainMenu:
      break;
  }
  return {kRestX, kRestY};
}

class CloseRequest : public testing::TestWithParam<Screen> {};

TEST_P(CloseRequest, EndsTheProgramCleanly) {
  const std::vector<Screen> path = path_to(GetParam());
  const ExpectedFrames expected(path);
  GameSession game;
  const Window w = game.window();

  // Real clicks bring the window to the screen, checked on the way.
  game.pointer().move_to(w, kRestX, kRestY);
  for (Screen s : path) {
    if (s != Screen::MainMenu) {
      // The fight is played by two players, whose fight the runner can draw.
      if (s == Screen::Fight) game.pointer().click(w, kOpponentX, kOpponentY);
      const auto [x, y] = way_into(s);
      game.pointer().click(w, x, y);
    }
    ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, s));
  }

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
const std::string kRakStruck = "игрок попал", kGlaidStruck = "ИИ попал", kDecided = "deapth";
constexpr int kFullHealth = 100, kRakDamage = 10, kGlaidDamage = 13;

// One or two ticks of walking: no step can carry Rak over a three-position range.
constexpr auto kStep = std::chrono::milliseconds(60);
// Longer than a strike cycle (11 ticks for Glaid, 10 for Rak), so a fighter in range lands within it.
constexpr auto kStrikeWait = std::chrono::milliseconds(1200);
// Far more steps than the 25 px steps from x 0 to x 675.
constexpr int kMostSteps = 40;

// Begin the fight, then the opponent switched to the second player, as the runner's script.
std::string to_second_player() {
  return "1 " + at(kBeginX, kBeginY) + " down\n1 " + at(kOpponentX, kOpponentY) + "\n1 tap\n";
}

std::vector<Frame> selection_with_second_player() {
  // The switch lands in tick 3; the previews then run through every state within 14 ticks.
  std::vector<long> ticks;
  for (long t = 4; t <= 18; ++t) ticks.push_back(t);
  return runner_frames(to_second_player() + "15\n", ticks);
}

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
bool wait_for_line(const GameSession& game, const std::string& line, std::size_t times,
                   std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (count_of(game.game_output(), line) < times) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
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
  const ExpectedFrames expected({Screen::MainMenu, Screen::CharacterSelection, Screen::Fight});
  GameSession game({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio.string()}});
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kBeginX, kBeginY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::CharacterSelection));
  // Two players, whose fight the runner can draw for the check that it began.
  game.pointer().click(w, kOpponentX, kOpponentY);
  game.pointer().click(w, kStartX, kStartY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::Fight));
  ASSERT_EQ(focus_on(game.x(), w), w);
  const auto fight_began = std::filesystem::file_size(audio);

  for (int i = 0; i < 4; ++i) {
    game.keyboard().tap(kRakAttack, std::chrono::milliseconds(200));
    game.keyboard().tap("t", std::chrono::milliseconds(300));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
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
  const ExpectedFrames expected({Screen::MainMenu});
  auto selection = std::async(std::launch::async, selection_with_second_player);
  auto won = std::async(std::launch::async, rak_has_won);
  GameSession game;
  const Window w = game.window();
  const Keyboard& keys = game.keyboard();

  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kBeginX, kBeginY);
  game.pointer().click(w, kOpponentX, kOpponentY);
  const Sighting switched = game.wait_to_show(selection.get());
  ASSERT_TRUE(switched.shown) << "the selection never showed the second player; fewest differing pixels "
                              << switched.fewest_differing << "; " << switched.note;
  game.pointer().click(w, kStartX, kStartY);
  // No window manager hands out the focus, and the keys go where it is.
  ASSERT_EQ(focus_on(game.x(), w), w);

  // Glaid shoots over and over while Rak comes into his reach: most of the way in one walk (at most
  // 17 ticks, x 425), then step by step until a shot lands.
  keys.press({kGlaidAttack});
  keys.tap(kRakRight, std::chrono::milliseconds(800));
  for (int step = 0; !wait_for_line(game, kGlaidStruck, 1, kStrikeWait); ++step) {
    ASSERT_LT(step, kMostSteps) << "Glaid never landed a shot; the game wrote:\n" << game.game_output();
    keys.tap(kRakRight, kStep);
  }
  keys.release({kGlaidAttack});

  // Rak claws, letting go only to step closer, until a strike lands; then he claws on until the end.
  keys.press({kRakAttack});
  for (int step = 0; !wait_for_line(game, kRakStruck, 1, kStrikeWait); ++step) {
    ASSERT_LT(step, kMostSteps) << "Rak never landed a strike; the game wrote:\n" << game.game_output();
    keys.tap(kRakRight, kStep, {kRakAttack});
  }
  ASSERT_TRUE(wait_for_line(game, kDecided, 1, std::chrono::seconds(60))) << "no decision; the game wrote:\n"
                                                                          << game.game_output();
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
  auto missing_letters = [&] {
    std::size_t missing = 0;
    for (const Area& area : kVerdictAreas) missing += lettering(runner, last, area).missing;
    return missing;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    last = grab(game.x(), w);
  } while (last.pixels.size() == runner.pixels.size() && missing_letters() > 0 &&
           std::chrono::steady_clock::now() < deadline);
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
  const ExpectedFrames expected({Screen::MainMenu});
  auto selection = std::async(std::launch::async, selection_with_second_player);
  std::vector<Frame> after_glaid, after_rak;  // grabbed as each first strike is written
  std::string played;
  {
    SessionSetup setup;
    setup.arguments = {"--record", recorded.string()};
    setup.environment["XDG_DATA_HOME"] = (place.path() / "data").string();
    GameSession game(setup);
    const Window w = game.window();
    const Keyboard& keys = game.keyboard();
    game.pointer().move_to(w, kRestX, kRestY);
    ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
    game.pointer().click(w, kBeginX, kBeginY);
    game.pointer().click(w, kOpponentX, kOpponentY);
    ASSERT_TRUE(game.wait_to_show(selection.get()).shown);
    game.pointer().click(w, kStartX, kStartY);
    ASSERT_EQ(focus_on(game.x(), w), w);

    keys.press({kGlaidAttack});
    keys.tap(kRakRight, std::chrono::milliseconds(800));
    for (int step = 0; !wait_for_line(game, kGlaidStruck, 1, kStrikeWait); ++step) {
      ASSERT_LT(step, kMostSteps) << "Glaid never landed a shot; the game wrote:\n" << game.game_output();
      keys.tap(kRakRight, kStep);
    }
    for (int i = 0; i < 3; ++i) after_glaid.push_back(grab(game.x(), w));
    keys.release({kGlaidAttack});
    keys.press({kRakAttack});
    for (int step = 0; !wait_for_line(game, kRakStruck, 1, kStrikeWait); ++step) {
      ASSERT_LT(step, kMostSteps) << "Rak never landed a strike; the game wrote:\n" << game.game_output();
      keys.tap(kRakRight, kStep, {kRakAttack});
    }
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

  // In the window the replay shows those frames again, writes the same lines, and stays on its last frame.
  SessionSetup watching;
  watching.arguments = {"--replay", recorded.string()};
  watching.environment["XDG_DATA_HOME"] = (place.path() / "data").string();
  GameSession game(watching);
  const Window w = game.window();
  const Sighting shot = game.wait_to_look_like(near_glaid, std::chrono::seconds(30));
  EXPECT_TRUE(shot.shown) << "Glaid's shot never showed; nearest: " << shot.closest << "; " << shot.note;
  const Sighting end = game.wait_to_look_like(last, std::chrono::seconds(30));
  ASSERT_TRUE(end.shown) << "the last frame never showed; nearest: " << end.closest << "; " << end.note;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(looks_like_one_of(grab(game.x(), w), last)) << "the last frame did not stay";
  EXPECT_EQ(game.game_output(), played);
  ASSERT_EQ(focus_on(game.x(), w), w);
  game.keyboard().tap(kSpace, std::chrono::milliseconds(150));
  expect_clean_end(game);
  // Watching keeps nothing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept), std::filesystem::directory_iterator()), 1);
}

// The settings screen's controls: "Resolution" turns through the sizes, "Apply" takes the one shown.
constexpr int kResolutionX = 575, kResolutionY = 350;
constexpr int kApplyX = 575, kApplyY = 450;

// Each size change leaves the window wholly on the display (1920 x 1080 under our Xvfb), centred.
TEST(Window, StaysCentredOnItsDisplayAfterEverySizeChange) {
  const ExpectedFrames expected({Screen::MainMenu, Screen::Settings});
  GameSession game;
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kSettingsX, kSettingsY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::Settings));
  const Size display = screen_size(game.x());
  ASSERT_EQ(display.width, 1920);
  ASSERT_EQ(display.height, 1080);

  // One turn of "Resolution" each, from 800 x 700 shown: the sizes in the order they come.
  const Size sizes[] = {{1200, 800}, {1600, 900}, {800, 700}, {1200, 800}};
  for (const Size& wanted : sizes) {
    game.pointer().click(w, kResolutionX, kResolutionY);
    game.pointer().click(w, kApplyX, kApplyY);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Position at{};
    Size size{};
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      size = window_size(game.x(), w);
      at = window_position(game.x(), w);
    } while ((size.width != wanted.width || at.x != (display.width - wanted.width) / 2) &&
             std::chrono::steady_clock::now() < until);
    EXPECT_EQ(size.width, wanted.width);
    EXPECT_EQ(size.height, wanted.height);
    EXPECT_EQ(at.x, (display.width - wanted.width) / 2) << wanted.width << "x" << wanted.height;
    EXPECT_EQ(at.y, (display.height - wanted.height) / 2) << wanted.width << "x" << wanted.height;
    EXPECT_LE(at.x + size.width, display.width);
    EXPECT_LE(at.y + size.height, display.height);
  }
  request_close(game.x(), w);
  expect_clean_end(game);
}

// A key tapped for 30 ms, shorter than a tick, still makes its jump: each of six taps of T lifts Rak
// off the ground. Rak hops from x 0; only his part of the window is compared (Glaid breathes on at the
// other side), against the runner's frames of the same hop.
constexpr frames::Rect kRaksSide{0, 100, 400, 600};

frames::Image raks_side(const Frame& f) {
  frames::Image side(kRaksSide.w, kRaksSide.h);
  for (int y = 0; y < kRaksSide.h; ++y)
    for (int x = 0; x < kRaksSide.w; ++x)
      side.at(x, y) = 0xFF000000u | f.pixels[static_cast<std::size_t>(y + kRaksSide.y) * f.width + x + kRaksSide.x];
  return side;
}

std::vector<frames::Image> rak_hopping() {
  std::vector<long> ticks;
  for (long t = 6; t <= 15; ++t) ticks.push_back(t);
  const std::string start = to_second_player() + "1 " + at(kStartX, kStartY) + " down\n";
  // The tap's own tick still shows him where he stood, and he lands before the last: only the frames
  // that differ from standing idle over the same ticks show a hop.
  std::vector<frames::Image> idle;
  for (const Frame& f : runner_frames(start + "11\n", ticks)) idle.push_back(raks_side(f));
  std::vector<frames::Image> hop;
  for (const Frame& f : runner_frames(start + "1 +T\n10\n", ticks)) {
    frames::Image side = raks_side(f);
    const bool standing = std::any_of(idle.begin(), idle.end(), [&](const frames::Image& still) {
      return frames::within_tolerance(frames::compare(still, side));
    });
    if (!standing) hop.push_back(std::move(side));
  }
  return hop;
}

bool shows_hop(const Frame& grabbed, const std::vector<frames::Image>& hop) {
  if (grabbed.width != 1200 || grabbed.height != 800) return false;
  const frames::Image side = raks_side(grabbed);
  return std::any_of(hop.begin(), hop.end(),
                     [&](const frames::Image& f) { return frames::within_tolerance(frames::compare(f, side)); });
}

TEST(Window, AThirtyMillisecondTapOfTheJumpKeyMakesAJump) {
  const ExpectedFrames expected({Screen::MainMenu});
  auto hop = std::async(std::launch::async, rak_hopping);
  GameSession game;
  const Window w = game.window();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  game.pointer().click(w, kBeginX, kBeginY);
  game.pointer().click(w, kOpponentX, kOpponentY);
  game.pointer().click(w, kStartX, kStartY);
  ASSERT_EQ(focus_on(game.x(), w), w);
  const std::vector<frames::Image> hop_frames = hop.get();
  ASSERT_GE(hop_frames.size(), 4u) << "the runner's hop shows too few frames off the ground";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_FALSE(shows_hop(grab(game.x(), w), hop_frames)) << "Rak is in the air before any tap";

  int jumps = 0;
  for (int tap = 0; tap < 6; ++tap) {
    game.keyboard().tap("t", std::chrono::milliseconds(30));
    // The hop lasts about half a second, longer on a busy machine; look for it, then let Rak land.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < until) seen = shows_hop(grab(game.x(), w), hop_frames);
    jumps += seen;
    if (!seen) ADD_FAILURE() << "tap " << tap + 1 << " made no jump";
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }
  EXPECT_EQ(jumps, 6);

  request_close(game.x(), w);
  expect_clean_end(game);
}

// The menus by the real keyboard alone, the pointer resting over no control: Return begins, Down twice
// reaches the opponent switch and Return makes it a second player (whose fight the runner can draw),
// Down and Return start Rak against Glaid; Escape pauses the fight, Up (round to the last entry) and
// Return quit it to the main menu, where the keys' arrow stands on "Begin the fight".
TEST(Window, TheKeyboardAloneReachesAFightPausesItAndQuits) {
  const std::string start_by_keys =
      "1 " + at(kRestX, kRestY) + "\n1 Return\n1\n1 Down\n1\n1 Down\n1\n1 Return\n1\n1 Down\n1\n1 Return\n";
  const std::string pause_by_keys = start_by_keys + "5\n1 Escape\n2\n";
  const std::string quit_by_keys = pause_by_keys + "1 Up\n3\n1 Return\n2\n";
  const ExpectedFrames expected({Screen::MainMenu, Screen::Fight});
  auto paused = std::async(std::launch::async, [&] { return runner_frames(pause_by_keys, {20}); });
  auto quit = std::async(std::launch::async, [&] { return runner_frames(quit_by_keys, {27}); });
  GameSession game;
  const Window w = game.window();
  const Keyboard& keys = game.keyboard();
  game.pointer().move_to(w, kRestX, kRestY);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::MainMenu));
  ASSERT_EQ(focus_on(game.x(), w), w);

  const auto press = [&](const std::string& key) { keys.tap(key, std::chrono::milliseconds(150)); };
  for (const char* key : {"Return", "Down", "Down", "Return", "Down", "Return"}) press(key);
  ASSERT_NO_FATAL_FAILURE(expect_shown(game, expected, Screen::Fight));

  press("Escape");
  // The idle fighters may be at another step of their breathing when Escape lands than in the runner's
  // run: only their pixels may differ (under a quarter of the window), while the dimmed frame and the
  // pause menu must show.
  constexpr std::size_t kFightersPixels = 1200 * 800 / 4;
  const Sighting pause_shown = game.wait_to_show(paused.get(), kFightersPixels);
  ASSERT_TRUE(pause_shown.shown) << "no pause menu; fewest differing pixels " << pause_shown.fewest_differing << "; "
                                 << pause_shown.note;
  for (const char* key : {"Up", "Return"}) press(key);
  const Sighting menu_shown = game.wait_to_show(quit.get());
  ASSERT_TRUE(menu_shown.shown) << "not back on the main menu; fewest differing pixels " << menu_shown.fewest_differing
                                << "; " << menu_shown.note;

  request_close(game.x(), w);
  expect_clean_end(game);
}

}  // namespace
}  // namespace brakmor::e2e
