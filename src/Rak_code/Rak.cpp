/*
 * Holds Rak's fighter record as constant data, joining its movement, damage and strike numbers to
 * the picture layout and frame cycles defined elsewhere.
 */
#include "Rak_code/Rak.h"

#include "Rak_code/cadrs_choise_Rak.h"
#include "Rak_code/loading_of_picters_Rak.h"

namespace brakmor {

// With constinit the build fails if this needs run-time initialisation, so no start-up order
// between files can matter.
constinit const FighterKind Rak{
    .name = "Rak",
    .dno = 250,
    .speed = 25,
    .speedD = 30,
    .damage = 10,
    .heart_dx = 200,
    .heart_dy = 200,
    .gallery = GalleryRak,
    .cycles = ChoiceOfCadresRak,
    // A ground attack strikes on its 3rd tick, then every 10.
    .ground_strike = {.right_dx = 350, .left_dx = 50, .dy = 200, .offset = 7, .period = 10},
    .air_strike = {.right_dx = 350, .left_dx = 50, .dy = 250, .offset = 6, .period = 9},
    .shot = std::nullopt,
    .rifle = std::nullopt,
    .steps_past_jump_codes = false,
};

}  // namespace brakmor
