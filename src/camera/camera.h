#pragma once

#include "camera/camera_state.h"

namespace brakmor {

class Fighter;

// Scrolls the arena when player one walks against a window edge, carrying the opponent along. A second
// player's fighter is never carried out of the window: then the arena stays and player one meets the edge.
class Camera : public CameraState {
 public:
  Camera(Fighter& f1, Fighter& f2, int width);
  // After the fighters have taken this tick's inputs: it follows player one's.
  void apply();

  Fighter& f1;
  Fighter& f2;
  int width;

 private:
  // Whether shifting the opponent by `shift` leaves all of a second player's frame inside the window.
  bool keeps_opponent_in_view(int shift) const;
};

}  // namespace brakmor
