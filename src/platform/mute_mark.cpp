#include "platform/mute_mark.h"

#include <algorithm>
#include <cmath>

namespace brakmor {

namespace {

struct Point {
  double x, y;
};

// A shape of the mark, in the picture's pixels, and the colour it is laid in.
struct Layer {
  bool (*inside)(Point);
  std::uint8_t r, g, b, a;
};

bool in_rounded_box(Point p, double left, double top, double right, double bottom, double radius) {
  const double dx = std::max({left + radius - p.x, 0.0, p.x - (right - radius)});
  const double dy = std::max({top + radius - p.y, 0.0, p.y - (bottom - radius)});
  return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom && dx * dx + dy * dy <= radius * radius;
}

// The cone widens from the box's edge to its mouth: a trapezoid, its short side at `from_x`.
bool in_cone(Point p, double from_x, double to_x, double mid_y, double half_from, double half_to) {
  if (p.x < from_x || p.x > to_x) return false;
  const double half = half_from + (half_to - half_from) * (p.x - from_x) / (to_x - from_x);
  return std::abs(p.y - mid_y) <= half;
}

bool near_segment(Point p, Point a, Point b, double half_width) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
  return dx * dx + dy * dy <= half_width * half_width;
}

// The parts, on a 40 x 32 grid: the backing, the speaker's box and cone at the left, the cross at the right.
bool backing(Point p) { return in_rounded_box(p, 0, 0, kMuteMarkWidth, kMuteMarkHeight, 7); }
bool speaker_box(Point p) { return in_rounded_box(p, 6, 12, 13, 20, 1); }
bool speaker_cone(Point p) { return in_cone(p, 12, 21, 16, 4, 10); }
bool cross_down(Point p) { return near_segment(p, {25, 11}, {34, 21}, 1.7); }
bool cross_up(Point p) { return near_segment(p, {25, 21}, {34, 11}, 1.7); }

// Each later layer lies over the earlier ones.
constexpr Layer kLayers[] = {
    {backing, 0, 0, 0, 150},        {speaker_box, 240, 240, 240, 255}, {speaker_cone, 240, 240, 240, 255},
    {cross_down, 235, 45, 45, 255}, {cross_up, 235, 45, 45, 255},
};

// Each pixel is sampled this many times a side, so that its edges are smooth.
constexpr int kSamples = 4;

}  // namespace

Picture mute_mark_picture() {
  Picture mark = blank_picture(kMuteMarkWidth, kMuteMarkHeight);
  SDL_Surface* s = mark.surface();
  auto* rows = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < kMuteMarkHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < kMuteMarkWidth; ++x) {
      // Straight colour and alpha, each layer laid over the ones below by its share of the pixel.
      double r = 0, g = 0, b = 0, a = 0;
      for (const Layer& layer : kLayers) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx)
            hits += layer.inside({x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples});
        const double over = layer.a / 255.0 * hits / (kSamples * kSamples);
        const double out = over + a * (1 - over);
        if (out <= 0) continue;
        r = (layer.r * over + r * a * (1 - over)) / out;
        g = (layer.g * over + g * a * (1 - over)) / out;
        b = (layer.b * over + b * a * (1 - over)) / out;
        a = out;
      }
      auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
      row[x] = SDL_MapRGBA(s->format, byte(r), byte(g), byte(b), byte(a * 255));
    }
  }
  return mark;
}

}  // namespace brakmor
