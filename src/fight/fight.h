#pragma once
#include <memory>
#include <string>

#include "common/canvas.h"
#include "common/output.h"
#include "platform/picture.h"

namespace brakmor {

class Fighter;

// Decides, once per tick while both fighters are alive, whose strike reaches the other's heart.
class Fight {
 public:
  // Reads "hit.png" from sprites_dir at its own size; a picture that cannot be read throws PictureError.
  Fight(Fighter& fighter1, Fighter& fighter2, Canvas& screen, int width, Output& output,
        const std::string& sprites_dir = "sprites");
  // With the flash picture already read (a restored snapshot's).
  Fight(Fighter& fighter1, Fighter& fighter2, Canvas& screen, int width, Output& output,
        std::shared_ptr<const Picture> hit_image);

  static bool is_colliding(double x1, double x2, double y1, double y2, double step);
  void fighting();

  int width;
  Fighter& fighter1;
  Fighter& fighter2;
  Canvas& screen;
  std::shared_ptr<const Picture> hit_image;

 private:
  void write_healths();
  Output& output_;
};

}  // namespace brakmor
