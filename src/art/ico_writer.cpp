#include "art/ico_writer.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "art/canvas.h"

namespace brakmor::art {

namespace {
void put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(v & 255);
  out.push_back((v >> 8) & 255);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 255);
}
}  // namespace

void save_ico(const Canvas& canvas, const std::string& path) {
  const int w = canvas.width(), h = canvas.height();
  if (w > 256 || h > 256) throw std::runtime_error("an icon is at most 256 pixels wide");
  const int mask_stride = ((w + 31) / 32) * 4;
  const uint32_t image_bytes = 40 + w * h * 4 + mask_stride * h;

  std::vector<uint8_t> out;
  // Directory: reserved, type 1 (icon), one entry.
  put16(out, 0);
  put16(out, 1);
  put16(out, 1);
  out.push_back(w == 256 ? 0 : w);
  out.push_back(h == 256 ? 0 : h);
  out.push_back(0);  // no palette
  out.push_back(0);
  put16(out, 1);   // planes
  put16(out, 32);  // bits per pixel
  put32(out, image_bytes);
  put32(out, 6 + 16);  // the image follows the one directory entry

  // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
  put32(out, 40);
  put32(out, w);
  put32(out, 2 * h);
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);  // BI_RGB
  put32(out, w * h * 4 + mask_stride * h);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);

  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = canvas.argb(x, y);
      out.push_back(p & 255);
      out.push_back((p >> 8) & 255);
      out.push_back((p >> 16) & 255);
      out.push_back(p >> 24);
    }
  // AND mask: a set bit marks a see-through pixel.
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_stride, 0);
    for (int x = 0; x < w; ++x)
      if ((canvas.argb(x, y) >> 24) < 128) row[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), row.begin(), row.end());
  }

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace brakmor::art
