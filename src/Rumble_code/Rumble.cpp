#include "Rumble_code/Rumble.h"

#include "Rumble_code/cadrs_choise_Rumble.h"
#include "Rumble_code/loading_of_picters_Rumble.h"

namespace brakmor {

constinit const FighterKind Rumble{
    .name = "Rumble",
    .dno = 350,
    .speed = 30,
    // Only a jump on the very first tick uses this; every landing sets 30.
    .speedD = 25,
    .damage = 5,
    .heart_dx = 150,
    .heart_dy = 100,
    .gallery = GaleryRumble,
    .cycles = ChoiceOfCadrsRumble,
    // A ground attack strikes on its first tick, then every 4.
    .ground_strike = {.right_dx = 220, .left_dx = -20, .dy = 130, .offset = 3, .period = 4},
    .air_strike = {.right_dx = 220, .left_dx = -20, .dy = 200, .offset = 9, .period = 10},
    .shot = std::nullopt,
    .rifle = std::nullopt,
    // At close range Rumble never jumps: each jump code becomes the next code up.
    .steps_past_jump_codes = true,
};

}  // namespace brakmor
