/*
 * Random play is kept as a queue with one input per tick. Each call of next takes the front entry,
 * and once the queue is empty plan rolls the dice and reads the current screen to append another
 * episode. A queued episode is not revised while it runs, so its later inputs may arrive on a
 * different screen from the one it was planned for. The planners build their episodes from click
 * and hold or append inputs directly.
 */
#include "soak/input_driver.h"

#include "igra/game.h"

namespace brakmor::soak {

namespace {

// Rarely enough that most games live through many fights.
constexpr double kLeaveChance = 1.0 / 20000;

Input pointer_at(int x, int y) {
  Input in;
  in.pointer_x = x;
  in.pointer_y = y;
  return in;
}

// Sets both keys of an opposing pair, so a random fill done earlier cannot leave the two held
// together.
void press(Input& in, Key down, Key up) {
  in.keys[static_cast<std::size_t>(down)] = true;
  in.keys[static_cast<std::size_t>(up)] = false;
}

bool on_exit(const Input& in) {
  return 100 < in.pointer_x && in.pointer_x < 350 && 550 < in.pointer_y && in.pointer_y < 650;
}

}  // namespace

Input InputDriver::next(const Game& game) {
  if (planned_.empty()) {
    // Cleared only between plans, so the permission covers both ticks of a planned Exit click and
    // ends with them.
    may_exit_ = false;
    plan(game);
  }
  // Safe on an empty queue only because each path through plan appends at least one input.
  Input in = planned_.front();
  planned_.pop_front();
  // Exit ends the game: only a planned leave may click it, whatever screen a plan began on.
  if (!may_exit_ && game.state().current == kMainMenu && on_exit(in) && in.left_button()) in.pointer_y = 700;
  return in;
}

void InputDriver::plan(const Game& game) {
  if (chance(kLeaveChance)) {
    // From the main menu, half the time by its Exit; otherwise by closing the window.
    may_exit_ = game.state().current == kMainMenu && chance(0.5);
    if (may_exit_) return click(200, 600);
    Input close;
    close.close_requested = true;
    return planned_.push_back(close);
  }
  if (chance(0.25)) return plan_burst(game);
  switch (game.state().current) {
    case kMainMenu:
      return plan_menu();
    case kCharacterSelection:
      return plan_selection(game);
    case kSettings:
      return plan_settings();
    case kReplays:
    case kOnline:
    case kTraining:
      return plan_side_screen(game);
    default:
      return plan_fight(game);
  }
}

void InputDriver::plan_burst(const Game& game) {
  const int ticks = between(1, 40);
  for (int t = 0; t < ticks; ++t) {
    // The pointer may fall up to 20 pixels outside the window on any side.
    Input in = pointer_at(between(-20, game.state().width + 20), between(-20, game.state().height + 20));
    for (bool& key : in.keys) key = chance(0.3);
    in.button_held = chance(0.4);
    in.button_pressed = chance(0.2);
    planned_.push_back(in);
  }
}

void InputDriver::plan_menu() {
  if (chance(0.85)) return click(300, 300);  // Begin the fight
  click(250, 450);                           // Settings
}

void InputDriver::plan_selection(const Game& game) {
  const int w = game.state().width;
  const int toggle[] = {w - 545, 200};
  const int first_up[] = {55, 420};
  const int second_up[] = {w - 545, 420};
  if (chance(0.3)) {
    // Any arrows, any number of times.
    const int arrows[][2] = {{w - 545, 200}, {w - 495, 200}, {55, 420}, {105, 420}, {w - 545, 420}, {w - 495, 420}};
    for (int clicks = between(1, 6); clicks > 0; --clicks) {
      const auto& arrow = arrows[between(0, 5)];
      click(arrow[0], arrow[1]);
    }
    return;
  }
  // The pairings and both kinds of opponent in turn, so that a long run fights them all.
  const int pairing = next_pairing_++ % kPairings;
  // Pairing 14, for example, is against the computer (14 >= 9), with first = 14 % 9 / 3 = 1 and
  // second = 14 % 3 = 2.
  const bool computer = pairing >= kPairings / 2;
  const int first = pairing % 9 / 3;
  const int second = pairing % 3;
  if (game.state().is_II() != computer) click(toggle[0], toggle[1]);
  // Clicks needed to go forward from the present choice, wrapping after 2: from 2 to 0 gives (0 -
  // 2 + 3) % 3 = 1. Adding 3 keeps the remainder from going negative.
  for (int c = (first - game.state().selection.chousen_character_first + 3) % 3; c > 0; --c)
    click(first_up[0], first_up[1]);
  for (int c = (second - game.state().selection.chousen_character_second + 3) % 3; c > 0; --c)
    click(second_up[0], second_up[1]);
  click(w / 2, game.state().height - 75);  // START
}

void InputDriver::plan_settings() {
  for (int clicks = between(0, 3); clicks > 0; --clicks) click(575, 350);  // the resolution
  if (chance(0.5)) click(575, 450);                                        // Apply
  click(150, 550);                                                         // Back
}

void InputDriver::plan_side_screen(const Game& game) {
  if (chance(0.5)) plan_burst(game);
  Input escape;
  escape.keys[static_cast<std::size_t>(Key::Escape)] = true;
  planned_.push_back(escape);
  // A tick with nothing held, so Escape is up again before the next plan starts.
  planned_.push_back(Input{});
}

void InputDriver::plan_fight(const Game& game) {
  // Both fighters must exist here, as they are read without a null test.
  if (game.mycharacter()->health <= 0 || game.hischaracter()->health <= 0) {
    Input space;
    space.keys[static_cast<std::size_t>(Key::Space)] = true;
    return hold(space, between(1, 3));
  }
  Input in = pointer_at(between(0, game.state().width), between(0, game.state().height));
  for (bool& key : in.keys) key = chance(0.35);
  in.button_held = chance(0.1);
  // Often both sides close in and strike, so that fights end and the next one starts soon.
  if (chance(0.6)) {
    const bool opponent_right_of_me = game.hischaracter()->x > game.mycharacter()->x;
    // The first press steers player one and the second the opponent, each towards the other. Equal
    // x counts as the opponent being on the left.
    press(in, opponent_right_of_me ? Key::H : Key::F, opponent_right_of_me ? Key::F : Key::H);
    press(in, opponent_right_of_me ? Key::Left : Key::Right, opponent_right_of_me ? Key::Right : Key::Left);
    in.keys[static_cast<std::size_t>(Key::X)] = chance(0.8);
    in.keys[static_cast<std::size_t>(Key::K)] = chance(0.8);
  }
  // Comes after the random fill, which may have set Space; in a fight plan it is pressed only once
  // a fighter's health is gone.
  in.keys[static_cast<std::size_t>(Key::Space)] = false;
  hold(in, between(1, 30));
}

// Queues two ticks at one spot, button up and then held. The leading tick also separates
// consecutive clicks, which would otherwise merge into one long hold.
void InputDriver::click(int x, int y) {
  planned_.push_back(pointer_at(x, y));
  Input press = pointer_at(x, y);
  press.button_held = true;
  planned_.push_back(press);
}

void InputDriver::hold(const Input& input, int ticks) {
  for (int t = 0; t < ticks; ++t) planned_.push_back(input);
}

}  // namespace brakmor::soak
