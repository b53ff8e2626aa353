/*
 * Ties file names and fighter kinds to the functions that draw them. Flat pictures are listed with
 * size and painter, while fighter art is built on request in the roster's gallery order. The list
 * of files comes from the game's own data, not from these tables, so a new entry here does not add
 * a file there.
 */
#include "art/catalog.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "art/backgrounds.h"
#include "art/interface_pictures.h"
#include "data/game_files.h"
#include "roster/roster.h"

namespace brakmor::art {

namespace {
// The size is that of the canvas handed to the painter, and the order is also the order on the
// contact sheet.
const FlatPicture FlatPictures[] = {
    {"bg1.jpg", 3600, 800, draw_arena},
    {"bg2.jpg", 1600, 800, draw_menu_scene},
    {"bg3.jpg", 1600, 800, draw_select_hall},
    {"choise.png", 50, 40, draw_pointer_arrow},
    {"position.png", 300, 50, draw_floor_marker},
    {"health.png", 100, 50, draw_health_bar},
    {"punch.png", 25, 25, draw_strike_spark},
    {"hit.png", 200, 200, draw_impact_flash},
    {"rifle.png", 286, 60, draw_rifle_picture},
    {"bullet.png", 641, 263, draw_bullet},  // the game stretches it to 97 × 40, the same proportion
    {"cop.ico", 32, 32, draw_icon},
};

// Each kind's drawing, by its rules.
struct KindArtMaker {
  const FighterKind* kind;
  FighterArt (*make)();
};
const KindArtMaker KindArt[] = {{&Rak, rak_art}, {&Glaid, glaid_art}, {&Rumble, rumble_art}};
}  // namespace

std::span<const FlatPicture> flat_pictures() { return FlatPictures; }

std::vector<FighterArt> fighter_kinds() {
  std::vector<FighterArt> kinds;
  for (const int i : roster_in_gallery_order()) {
    const RosterEntry& entry = kRoster[i];
    // Kinds are matched by address, so the table must point at the same objects as the roster; an
    // equal copy would not be found.
    const auto art = std::ranges::find(KindArt, entry.kind, &KindArtMaker::kind);
    // A kind in the roster whose pictures nobody draws stops the build here.
    if (art == std::end(KindArt))
      throw std::runtime_error("no pictures are drawn for fighter kind " + std::string(entry.name));
    kinds.push_back(art->make());
  }
  return kinds;
}

std::vector<std::string> picture_files() { return every_file_name(); }

}  // namespace brakmor::art
