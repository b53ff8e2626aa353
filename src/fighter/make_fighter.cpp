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

std::unique_ptr<Fighter> make_fighter(int roster_index, const Galleries& galleries, Controls controls, Canvas& screen,
                                      int x, bool right, int width, Control control, Fighter* notII) {
  return make_fighter(kind_at(roster_index), galleries, controls, screen, x, right, width, control, notII);
}

std::unique_ptr<Fighter> make_fighter(const FighterKind& kind, const Galleries& galleries, Controls controls,
                                      Canvas& screen, int x, bool right, int width, Control control, Fighter* notII) {
  return std::make_unique<Fighter>(kind, galleries.*kind.gallery, controls, screen, x, right, width, control, notII);
}

}  // namespace brakmor
