#pragma once

#include "camera/camera_state.h"
#include "common/input.h"
#include "platform/picture.h"

namespace brakmor {

class Fighter;

// Scrolls the arena when player one walks against a window edge, carrying the opponent along.
class Camera : public CameraState {
 public:
  Camera(Fighter& f1, Fighter& f2, const Picture& bg, int width, const Input& keys);
  void apply();

  Fighter& f1;
  Fighter& f2;
  const Picture& bg;
  int width;

 private:
  const Input& keys_;
};

}  // namespace brakmor
