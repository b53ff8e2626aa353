#include "common/canvas.h"
#include "platform/picture.h"

namespace brakmor {

void Canvas::draw_stretched_bar(std::shared_ptr<const Picture>& bar, int width, int height, int x, int y) {
  // Each frame stretches last frame's bar, never the gallery's; the new one replaces it for the next.
  // A bar already at the size asked would only be copied pixel for pixel: it is kept, and shared by
  // every tick it stands unchanged (the rewind's kept ticks hold it too).
  if (bar->width() != width || bar->height() != height)
    bar = std::make_shared<const Picture>(stretched(*bar, width, height));
  if (!bar->empty()) draw(*bar, x, y);
}

}  // namespace brakmor
