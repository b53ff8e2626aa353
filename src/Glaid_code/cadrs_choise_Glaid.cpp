#include "Glaid_code/cadrs_choise_Glaid.h"

namespace brakmor {

// Blocks: idle 0-10 | 11-21, walk 22-28 | 29-35, jump 36 | 37, air attack 38-47 | 48-57, ground attack 58-67 | 68-77.
constinit const FrameCycles ChoiceOfCadresGlaid{
    // Each cycle: {start, wrap, restart, shown offset}.
    .idle_right = {1, 11, 0, 0},
    .idle_left = {12, 22, 11, 0},
    .walk_right = {23, 29, 22, 0},
    .walk_left = {29, 36, 29, 0},
    .jump_right = 36,
    .jump_left = 37,
    .ground_attack_right = {59, 68, 58, 1},
    .ground_attack_left = {69, 78, 68, 1},
    .air_attack_right = {39, 48, 38, 0},
    .air_attack_left = {48, 58, 48, 0},
    .restarts_ground_attack = true,
    .winner = {.right_last = 10, .left_last = 21, .left_back = 11},
};

}  // namespace brakmor
