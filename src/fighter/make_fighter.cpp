#include <stdexcept>
#include <string>

#include "Glaid_code/Glaid.h"
#include "Rak_code/Rak.h"
#include "Rumble_code/Rumble.h"
#include "fighter/fighter.h"

namespace brakmor {

namespace {

const FighterKind& kind_at(int roster_index) {
  switch (roster_index) {
    case kRosterRumble:
      return Rumble;
    case kRosterRak:
      return Rak;
    case kRosterGlaid:
      return Glaid;
  }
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
