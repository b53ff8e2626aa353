/*
 * Declares Glaid's constant fighter record, shared by every file that includes this.
 */
#pragma once
#include "fighter/fighter_kind.h"

namespace brakmor {

extern const FighterKind Glaid;

}  // namespace brakmor
