#include "Rumble_code/cadrs_choise_Rumble.h"

namespace brakmor {

// Blocks: idle 0-13 | 14-27, walk 28-35 | 36-43, jump 44 | 45, ground attack 46-51 | 52-57, air attack 58-65 | 66-73.
// The air-attack cycles leave out the first frame facing right and the first and last facing left.
constinit const FrameCycles ChoiceOfCadrsRumble{
    // Each cycle: {start, wrap, restart, shown offset}.
    .idle_right = {1, 14, 0, 0},
    .idle_left = {15, 28, 14, 0},
    .walk_right = {29, 36, 28, 0},
    .walk_left = {37, 44, 36, 0},
    .jump_right = 44,
    .jump_left = 45,
    .ground_attack_right = {47, 52, 46, 0},
    .ground_attack_left = {53, 58, 52, 0},
    .air_attack_right = {60, 66, 59, 0},
    .air_attack_left = {68, 73, 67, 0},
    // A new ground attack goes on from where the last one stopped.
    .restarts_ground_attack = false,
    .winner = {.right_last = 13, .left_last = 27, .left_back = 13},
};

}  // namespace brakmor
