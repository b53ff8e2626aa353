#pragma once

#include "common/input.h"
#include "platform/picture.h"

namespace brakmor {

class Fighter;

// Scrolls the arena when player one walks against a window edge, carrying the opponent along.
class Camera {
 public:
  Camera(Fighter& f1, Fighter& f2, const Picture& bg, int width, const Input& keys);
  void apply();

  Fighter& f1;
  Fighter& f2;
  const Picture& bg;
  int width;
  int bg_x = -1200;
  int bg_xleft = 0;
  int bg_xright = -2000;

 private:
  const Input& keys_;
};

}  // namespace brakmor
