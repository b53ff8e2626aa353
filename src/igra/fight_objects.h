#pragma once
#include <array>
#include <memory>

#include "camera/camera.h"
#include "fight/fight.h"
#include "fighter/fighter.h"
#include "platform/picture.h"

namespace brakmor {

// A fight's objects, from the first START on: both fighters, the Fight between them and the Camera;
// and its drawing state: the flash of a landed strike, and each fighter's health bar, which every
// frame re-stretches from the last frame's (shared with snapshots).
struct FightObjects {
  std::unique_ptr<Fighter> mycharacter;
  std::unique_ptr<Fighter> hischaracter;
  std::unique_ptr<Fight> fighting;
  std::unique_ptr<Camera> camera;
  std::shared_ptr<const Picture> hit_image;
  std::array<std::shared_ptr<const Picture>, 2> health_bars;
};

}  // namespace brakmor
