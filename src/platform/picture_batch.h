#pragma once
#include <string>
#include <vector>

#include "platform/picture.h"

namespace brakmor {

struct PictureRequest {
  std::string path;
  int width;
  int height;
};

// Reads and stretches the pictures on every core at once: start-up is mostly picture decoding.
// The result keeps the order of the requests; if any fails, the first failure in that order is
// thrown, just as if they had been read one after another.
std::vector<Picture> load_pictures(const std::vector<PictureRequest>& requests);

}  // namespace brakmor
