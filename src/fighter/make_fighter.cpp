/*
 * Builds a fighter from a roster index, throwing std::out_of_range when the roster has no entry
 * there.
 */
#include <stdexcept>
#include <string>

#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"
#include "roster/roster.h"

namespace brakmor {

namespace {

const FighterKind& kind_at(int roster_index) {
  if (const RosterEntry* entry = roster_entry(roster_index)) return *entry->kind;
  throw std::out_of_range("no fighter kind at roster index " + std::to_string(roster_index));
}

}  // namespace

std::unique_ptr<Fighter> make_fighter(int roster_index, Random& random, int x, bool right, int width, Control control,
                                      Fighter* notII, FightInput seat) {
  // The fighter holds the kind and random by reference, so both must outlive it; creating_a()
  // dereferences notII when it decides.
  return std::make_unique<Fighter>(kind_at(roster_index), random, x, right, width, control, notII, seat);
}

}  // namespace brakmor
