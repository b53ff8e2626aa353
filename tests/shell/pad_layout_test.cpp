/*
 * Checks how one pad reading turns into game keys, in a fight and in the menus, without a window
 * or a running game. Each table row becomes one test: its buttons and stick go into a pad reading,
 * press_pad_keys adds the keys to an input, and the whole key array is compared.
 */
#include "pads/pad_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace brakmor {
namespace {

struct Case {
  // Ends up in the test's name, so it must be unique and hold only letters, digits or underscores.
  const char* name;
  PadMode mode;
  std::size_t seat;
  std::vector<PadButton> buttons;
  // Negative x is left and negative y is up: both at -kStickDeadZone - 1 in a fight expect F and
  // T, while exactly kStickDeadZone either way presses nothing.
  int stick_x, stick_y;
  // Order does not matter, and Space is left out because the test adds it to every row.
  std::vector<Key> keys;
};

const Case kCases[] = {
    {"NothingHeld", PadMode::Fight, 0, {}, 0, 0, {}},
    {"DpadLeftWalksPlayerOne", PadMode::Fight, 0, {PadButton::Left}, 0, 0, {Key::F}},
    {"DpadRightWalksTheSecondPlayer", PadMode::Fight, 1, {PadButton::Right}, 0, 0, {Key::Right}},
    {"UpAndBJump", PadMode::Fight, 0, {PadButton::Up, PadButton::B}, 0, 0, {Key::T}},
    {"AAttacksAndLeavesADecidedFight", PadMode::Fight, 1, {PadButton::A}, 0, 0, {Key::K, Key::Return}},
    {"XAttacks", PadMode::Fight, 0, {PadButton::X}, 0, 0, {Key::X}},
    {"StartPauses", PadMode::Fight, 0, {PadButton::Start}, 0, 0, {Key::Escape}},
    {"YAndBackDoNothing", PadMode::Fight, 0, {PadButton::Y, PadButton::Back}, 0, 0, {}},
    {"StickInsideTheDeadZone", PadMode::Fight, 0, {}, -kStickDeadZone, kStickDeadZone, {}},
    {"StickPastTheDeadZone", PadMode::Fight, 0, {}, -kStickDeadZone - 1, -kStickDeadZone - 1, {Key::F, Key::T}},
    {"StickRightInTheMenus", PadMode::Menu, 1, {}, 32767, 0, {Key::Right}},
    {"StickDownInTheMenus", PadMode::Menu, 0, {}, 0, kStickDeadZone + 1, {Key::Down}},
    {"DpadInTheMenus", PadMode::Menu, 0, {PadButton::Up, PadButton::Left}, 0, 0, {Key::Up, Key::Left}},
    {"AChoosesBGoesBack", PadMode::Menu, 1, {PadButton::A, PadButton::B}, 0, 0, {Key::Return, Key::Escape}},
    {"StartGoesBackInTheMenus", PadMode::Menu, 0, {PadButton::Start}, 0, 0, {Key::Escape}},
    {"YLeadsToTheMatchOptions", PadMode::Menu, 1, {PadButton::Y}, 0, 0, {Key::Options}},
    {"XAndBackDoNothingInTheMenus", PadMode::Menu, 0, {PadButton::X, PadButton::Back}, 0, 0, {}},
};

class PadLayout : public ::testing::TestWithParam<Case> {};

TEST_P(PadLayout, PressesExactlyTheKeysThePadStandsFor) {
  const Case& c = GetParam();
  PadReading pad;
  for (PadButton b : c.buttons) pad.buttons[static_cast<std::size_t>(b)] = true;
  pad.stick_x = c.stick_x;
  pad.stick_y = c.stick_y;
  Input input;
  input.keys[static_cast<std::size_t>(Key::Space)] = true;  // the keyboard's own keys stay
  press_pad_keys(input, c.seat, pad, c.mode);
  std::array<bool, kKeyCount> expected{};
  expected[static_cast<std::size_t>(Key::Space)] = true;
  for (Key k : c.keys) expected[static_cast<std::size_t>(k)] = true;
  // Comparing every key makes a stray press fail as surely as a missing one.
  EXPECT_EQ(input.keys, expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PadLayout, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brakmor
