/*
 * Turns script text and command-line words into the values the runner works from, and checks both
 * the accepted forms and the wording of refusals. parse_script makes one Directive of each line
 * that holds input, and input_for then gives the Input of a single tick from a directive, the
 * tick's index within it and a ScriptCarry. The carry takes the pointer and the key history from
 * tick to tick, so ticks must be asked for in order with one carry for the whole script.
 * parse_options stands apart from this and throws UsageError, where the script parser throws
 * ScriptError.
 */
#include "script/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "common/input_delay.h"
#include "sim/options.h"

namespace brakmor::sim {
namespace {

// Five lines of text give three directives: the comment line and the empty line make none, and the
// text after # in the third is dropped. Tabs separate words as spaces do.
TEST(ScriptTest, ReadsDirectivesSkippingCommentsAndBlankLines) {
  std::istringstream in(
      "# walk to the menu\n"
      "\n"
      "3 F X @200,300 down   # hold\n"
      "1 tap close\n"
      "\t2\tSpace Left Right Up K H T\n");
  const auto script = parse_script(in);
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[0].count, 3);
  EXPECT_TRUE(script[0].keys[static_cast<int>(Key::F)] && script[0].keys[static_cast<int>(Key::X)]);
  EXPECT_FALSE(script[0].keys[static_cast<int>(Key::H)]);
  EXPECT_TRUE(script[0].moves_pointer && script[0].down);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(std::pair(script[0].pointer_x, script[0].pointer_y), (std::pair{200, 300}));
  EXPECT_TRUE(script[1].tap && script[1].close && !script[1].moves_pointer);
  for (Key k : {Key::Space, Key::Left, Key::Right, Key::Up, Key::K, Key::H, Key::T})
    EXPECT_TRUE(script[2].keys[static_cast<int>(k)]);
}

TEST(ScriptTest, PointerStaysAndTapAndCloseComeOnTheFirstTickOnly) {
  std::istringstream in("1 @10,20\n3 tap close\n");
  const auto script = parse_script(in);
  ScriptCarry carry;
  // Called for what it leaves in the carry: the pointer at 10,20, which the next directive does
  // not set itself.
  input_for(script[0], 0, carry);
  const Input first = input_for(script[1], 0, carry);
  const Input second = input_for(script[1], 1, carry);
  EXPECT_EQ(std::pair(first.pointer_x, first.pointer_y), (std::pair{10, 20}));
  // A tap counts as the left button for its tick though the button is not held at the tick's end,
  // so left_button() is true while button_held is false.
  EXPECT_TRUE(first.left_button() && !first.button_held && first.close_requested);
  EXPECT_FALSE(second.left_button() || second.close_requested);
}

// down() is true for a tap as well as for a hold, while keys[] tells only of a hold. That is why T
// is down in the first tick without being in keys[], and F is down in both ticks.
TEST(ScriptTest, ATappedKeyIsPressedInTheFirstTickOnlyAndNeverHeld) {
  std::istringstream in("3 +T F\n");
  const auto script = parse_script(in);
  ScriptCarry carry;
  const Input first = input_for(script[0], 0, carry);
  const Input second = input_for(script[0], 1, carry);
  EXPECT_TRUE(first.down(Key::T) && first.down(Key::F));
  EXPECT_FALSE(first.keys[static_cast<std::size_t>(Key::T)]);
  EXPECT_FALSE(second.down(Key::T));
  EXPECT_TRUE(second.down(Key::F));
}

// Whether Down went down anew in each tick, as a window reports it: a key let go within one tick and held
// in the next is pressed again; a key held on from one line to the next is not.
TEST(ScriptTest, AKeyLetGoWithinATickAndHeldInTheNextIsPressedAgain) {
  // In the second row the tap of tick 1 is a press, tick 2 holds the key after it was let go and
  // so is a press again, and tick 3 only goes on holding it. A plain hold leaves key_pressed false
  // even in its first tick, as the fourth row shows; there keys[] alone tells of it.
  const std::pair<const char*, std::vector<bool>> cases[] = {
      {"1 +Down\n1 Down\n", {true, true}},
      {"1 +Down\n2 Down\n", {true, true, false}},
      {"2 +Down\n1 Down\n", {true, false, false}},  // up for a whole tick: the hold alone tells it
      {"1 Down\n1 Down\n", {false, false}},
      {"1 Down +Down\n1 Down\n", {true, false}},  // pressed and still held
      {"1 +Down\n1 Up\n1 Down\n", {true, false, false}},
      {"1 +Down\n1 +Down\n", {true, true}},
  };
  for (const auto& [text, pressed] : cases) {
    std::istringstream in(text);
    // One carry for the whole row, so that a tap on one line is still known when the next line
    // holds the key.
    ScriptCarry carry;
    std::vector<bool> got;
    for (const Directive& d : parse_script(in))
      for (long nth = 0; nth < d.count; ++nth)
        got.push_back(input_for(d, nth, carry).key_pressed[static_cast<std::size_t>(Key::Down)]);
    EXPECT_EQ(got, pressed) << text;
  }
}

TEST(ScriptTest, BadLinesNameTheirLineAndReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"1\n2 Jump\n", "script:2: unknown word 'Jump'"},
      {"0 F\n", "script:1: a line must start with a tick count"},
      {"-3\n", "script:1: a line must start with a tick count"},
      {"F 3\n", "script:1: a line must start with a tick count"},
      {"# c\n\n1 @10\n", "script:3: pointer must be @X,Y"},
      {"1 @x,2\n", "script:1: pointer must be @X,Y"},
      {"1 @1,2,3\n", "script:1: pointer must be @X,Y"},
      {"1 @999999,2\n", "script:1: pointer position out of range"},
      {"99999999999999999999 F\n", "script:1: a line must start with a tick count"},
      {"1 f\n", "script:1: unknown word 'f'"},
      {"1 +Jump\n", "script:1: unknown word '+Jump'"},
      {"1 +\n", "script:1: unknown word '+'"},
      {"1 ++T\n", "script:1: unknown word '++T'"},
  };
  for (auto [text, message] : cases) {
    std::istringstream in(text);
    try {
      parse_script(in);
      // Reached only when nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      // rfind from position 0 asks whether the text begins with the message, so a reason may be
      // followed by further detail.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

TEST(ScriptTest, KeyboardKeysAreHeldByName) {
  std::istringstream in("2 key:J key:Left_Shift H\n1\n");
  const auto script = parse_script(in);
  ASSERT_EQ(script.size(), 2u);
  // A script word cannot hold a space, so an underscore stands for it: Left_Shift is read as "Left
  // Shift". These names are kept apart from the game's own key words such as H, which go to
  // keys[].
  EXPECT_EQ(script[0].keyboard_keys, (std::vector<std::string>{"J", "Left Shift"}));
  EXPECT_TRUE(script[0].keys[static_cast<int>(Key::H)]);
  EXPECT_EQ(script[0].line, 1);
  EXPECT_TRUE(script[1].keyboard_keys.empty());
  EXPECT_EQ(script[1].line, 2);
  // The prefix without a name after it is refused.
  std::istringstream bad("1 key:\n");
  EXPECT_THROW(parse_script(bad), ScriptError);
}

// +key:NAME taps a keyboard key by name: kept apart from the held ones, and the first tick's own.
TEST(ScriptTest, KeyboardKeysAreTappedByName) {
  std::istringstream in("3 +key:J key:K +key:Left_Shift +T\n");
  const auto script = parse_script(in);
  ASSERT_EQ(script.size(), 1u);
  EXPECT_EQ(script[0].tapped_keyboard_keys, (std::vector<std::string>{"J", "Left Shift"}));
  EXPECT_EQ(script[0].keyboard_keys, (std::vector<std::string>{"K"}));
  EXPECT_TRUE(script[0].taps[static_cast<int>(Key::T)]);
  // Without its colon the word is no keyboard key either, and is refused like the empty name.
  for (const char* line : {"1 +key:\n", "1 +key\n"}) {
    std::istringstream bad(line);
    EXPECT_THROW(parse_script(bad), ScriptError) << line;
  }
}

TEST(OptionsTest, ReadsEveryOption) {
  const Options o =
      parse_options({"--seed", "7", "--size", "1600x900", "--fight", "Rumble,Glaid", "--second", "--trace", "t.jsonl",
                     "--shot", "5:a.png", "--shot", "9:b.png", "--settings", "s.ini", "play.txt"});
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.size, (std::pair{1600, 900}));
  // Fighters are given by name but kept as indices: Rumble is 0 and Glaid is 2.
  EXPECT_EQ(o.fight, (std::pair{0, 2}));
  EXPECT_TRUE(o.second);
  EXPECT_EQ(o.trace_file, "t.jsonl");
  // --shot may be repeated; the shots stay in the order given, each split at the colon into a tick
  // and a file.
  ASSERT_EQ(o.shots.size(), 2u);
  EXPECT_EQ(o.shots[1].tick, 9);
  EXPECT_EQ(o.shots[1].file, "b.png");
  EXPECT_EQ(o.script, "play.txt");
  EXPECT_EQ(o.settings_file, "s.ini");
}

// The online input delay: 0 to 3 ticks or auto; 2 when not given, as it always was.
TEST(OptionsTest, InputDelayIsZeroToThreeOrAuto) {
  const struct {
    const char* value;
    // Also what tells the loop which path to check: a value here must be parsed, an empty one must
    // throw.
    std::optional<int> delay;  // nullopt: refused
  } cases[] = {
      {nullptr, 2},
      {"0", 0},
      {"3", 3},
      {"auto", kAutoInputDelay},
      {"4", std::nullopt},
      {"-1", std::nullopt},
      {"AUTO", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // The delay is read through options.online, so the arguments ask for an online fight first.
    std::vector<std::string> args = {"--host", "0"};
    if (c.value) args.insert(args.end(), {"--input-delay", c.value});
    SCOPED_TRACE(c.value ? c.value : "(none)");
    if (!c.delay) {
      try {
        parse_options(args);
        ADD_FAILURE() << "taken";
      } catch (const UsageError& e) {
        // The refused value is quoted as it was typed. c.value is not null here, since the row
        // without a value expects a delay of 2.
        EXPECT_EQ(std::string(e.what()), std::string("--input-delay takes 0 to 3 or auto, not ") + c.value);
      }
      // Parsing the same arguments again below would throw outside the try.
      continue;
    }
    EXPECT_EQ(parse_options(args).online->input_delay, *c.delay);
  }
}

TEST(OptionsTest, RejectsBadOptions) {
  // Besides malformed values, the rows cover options with their value missing, an unknown option
  // and a second script name. A shot at tick 0 is refused because ticks count from 1.
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "1024x768"}, {"--fight", "Rak"},    {"--fight", "Rak,Ken"}, {"--seed", "x"},    {"--seed"},
      {"--shot", "a.png"},    {"--shot", "0:a.png"}, {"--frobnicate"},       {"a.txt", "b.txt"}, {"--settings"},
  };
  for (const auto& args : cases) EXPECT_THROW(parse_options(args), UsageError) << args[0];
}

}  // namespace
}  // namespace brakmor::sim
