#include "Glaid_code/Glaid.h"

#include "Glaid_code/cadrs_choise_Glaid.h"
#include "Glaid_code/loading_of_picters_Glaid.h"

namespace brakmor {

constinit const FighterKind Glaid{
    .name = "Glaid",
    .dno = 250,
    .speed = 20,
    .speedD = 30,
    .damage = 13,
    .heart_dx = 200,
    .heart_dy = 200,
    .gallery = GalleryGlaid,
    .cycles = ChoiceOfCadresGlaid,
    // The ground strike reaches 50 px beyond the 400 px sprite on the side it faces.
    .ground_strike = {.right_dx = 450, .left_dx = -50, .dy = 300, .offset = 5, .period = 11},
    .air_strike = {.right_dx = 350, .left_dx = 20, .dy = 290, .offset = 9, .period = 10},
    // In the air Glaid fires: the bullet flies 100 px on and 50 px down per tick for 10 ticks.
    .shot = ShotRule{.dx = 100, .dy = 50, .ticks = 10},
    // The rifle shows over the 5th and 6th pictures of each ground-attack block.
    .rifle = RifleRule{.right_frame = 62, .left_frame = 72, .right_dx = 180, .left_dx = -80, .dy = 285},
    .steps_past_jump_codes = false,
};

}  // namespace brakmor
