#pragma once
#include <string>

#include "platform/sdl_handles.h"

namespace brakmor::bench {

// The least a fight frame can cost: the arena at an offset, two 400 x 400 sprites with alpha and
// two health bars, blitted onto a surface of the window's format, nothing else. It reads its own
// pictures straight from the files, each in the format that blits fastest: the opaque arena and bars
// in the window's format (a plain copy), the sprites with alpha.
class BareFrame {
 public:
  BareFrame(int width, int height, const std::string& sprites_dir);
  void compose();

 private:
  int width_;
  SurfacePtr target_;
  SurfacePtr arena_;
  SurfacePtr left_sprite_;
  SurfacePtr right_sprite_;
  SurfacePtr bar_;
  int arena_x_ = -1200;
  int step_ = 10;
};

}  // namespace brakmor::bench
