#pragma once
#include <map>
#include <memory>

#include "Glaid_code/Glaid.h"
#include "Glaid_code/loading_of_picters_Glaid.h"
#include "Rak_code/Rak.h"
#include "Rak_code/loading_of_picters_Rak.h"
#include "Rumble_code/Rumble.h"
#include "Rumble_code/loading_of_picters_Rumble.h"
#include "camera/camera.h"
#include "common/seat_keys.h"
#include "fighter/fighter.h"
#include "fighter/fighter_kind.h"
#include "fighter_drawing/fighter_drawing.h"
#include "support/recording_canvas.h"
#include "support/scripted_random.h"

namespace brakmor::test {

// A gallery of the layout's shape made of small blank pictures, so that fighter tests read no files.
inline Gallery blank_gallery(const GalleryLayout& layout) {
  Gallery gallery;
  for (int i = 0; i < layout.frame_count(); ++i) gallery.frames.push_back(blank_picture(4, 4));
  gallery.punch_image = blank_picture(25, 25);
  gallery.health_image = blank_picture(100, 50);
  gallery.rifle_image = blank_picture(286, 60);
  gallery.rifle_image_mirror = blank_picture(286, 60);
  gallery.bullet_image = blank_picture(97, 40);
  gallery.bullet_image_mirror = blank_picture(97, 40);
  return gallery;
}

inline Galleries blank_galleries() {
  return {blank_gallery(GalleryRak), blank_gallery(GalleryGlaid), blank_gallery(GaleryRumble)};
}

// The world around the fighters of one test: the keys as the players hold them, the dice, what the
// rules showed, a recording screen and galleries. Each step hands a fighter its seat's input from the
// keys first, as the fight screen does.
struct Arena {
  static constexpr int kWidth = 1200;

  Input input;
  ScriptedRandom random;
  RecordingCanvas canvas{kWidth, 800};
  Galleries galleries = blank_galleries();
  Picture hit_flash = blank_picture(200, 150);
  TickEvents events;
  std::map<const Fighter*, std::shared_ptr<const Picture>> health_bars;

  void hold(Key key, bool down = true) { input.keys[static_cast<std::size_t>(key)] = down; }
  void release_all() { input.keys = {}; }

  std::unique_ptr<Fighter> player(const FighterKind& kind, int x = 0, bool right = true) {
    return build(kind, x, right, Control::PlayerOne, nullptr);
  }
  std::unique_ptr<Fighter> second_player(const FighterKind& kind, int x, bool right) {
    return build(kind, x, right, Control::SecondPlayer, nullptr);
  }
  std::unique_ptr<Fighter> computer(const FighterKind& kind, Fighter& watched, int x, bool right = false) {
    return build(kind, x, right, Control::Computer, &watched);
  }
  std::unique_ptr<Fighter> build(const FighterKind& kind, int x, bool right, Control control, Fighter* notII) {
    auto f = std::make_unique<Fighter>(kind, random, x, right, kWidth, control, notII, seat_of(control));
    health_bars[f.get()] = fresh_health_bar(galleries.of(kind));
    return f;
  }

  // The fighter's seat's input from the keys held now.
  FightInput seat_of(Control control) const { return seat_input(input, control == Control::SecondPlayer ? 1 : 0); }
  void take(Fighter& f) { f.take_input(seat_of(f.control)); }
  void moving(Fighter& f) {
    take(f);
    f.moving(events);
  }
  void punching(Fighter& f) {
    take(f);
    f.punching(events);
  }
  void update_frame(Fighter& f) {
    take(f);
    f.update_frame();
  }
  void apply(Camera& camera) {
    take(camera.f1);
    camera.apply();
  }
  // The fighter drawn as the fight screen draws it, with its own health bar.
  void draw(const Fighter& f) { output(f, galleries.of(f.kind), health_bars.at(&f), canvas); }
  // What the rules showed since the last call, drawn onto the canvas as the fight screen draws it.
  void draw_shown() {
    brakmor::draw_shown(events, galleries, hit_flash, canvas);
    events = {};
  }
};

}  // namespace brakmor::test
