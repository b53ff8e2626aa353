#include "Rak_code/cadrs_choise_Rak.h"

namespace brakmor {

// Blocks: idle 0-13 | 14-27, walk 28-34 | 35-41, jump 42 | 43, ground attack 44-53 | 54-63, air attack 64-72 | 73-81.
constinit const FrameCycles ChoiceOfCadresRak{
    // Each cycle: {start, wrap, restart, shown offset}.
    .idle_right = {1, 14, 0, 0},
    .idle_left = {15, 28, 14, 0},
    .walk_right = {29, 35, 28, 0},
    .walk_left = {36, 42, 35, 0},
    .jump_right = 42,
    .jump_left = 43,
    .ground_attack_right = {45, 54, 44, 1},
    .ground_attack_left = {55, 64, 54, 1},
    .air_attack_right = {65, 73, 64, 0},
    .air_attack_left = {74, 82, 73, 0},
    .restarts_ground_attack = true,
    .winner = {.right_last = 13, .left_last = 27, .left_back = 13},
};

}  // namespace brakmor
