#pragma once

#include "camera/camera_state.h"

namespace brakmor {

class Fighter;

// Scrolls the arena when player one walks against a window edge, carrying the opponent along.
class Camera : public CameraState {
 public:
  Camera(Fighter& f1, Fighter& f2, int width);
  // After the fighters have taken this tick's inputs: it follows player one's.
  void apply();

  Fighter& f1;
  Fighter& f2;
  int width;
};

}  // namespace brakmor
