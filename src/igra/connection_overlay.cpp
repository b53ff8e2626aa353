#include "igra/connection_overlay.h"

#include <algorithm>
#include <string>

#include "platform/veil.h"

namespace brakmor {

namespace {

// At the right, under the health bars and level with the Leave box, clear of it.
constexpr int kPanelWidth = 240, kPanelTop = 104, kMargin = 10;
constexpr int kLineHeight = 18, kLines = 6;
constexpr int kGraphHeight = 40, kBarWidth = 18, kBarGap = 4;
constexpr int kPanelHeight = 8 + kLines * kLineHeight + 8 + kGraphHeight + 8;
constexpr std::uint8_t kPanelOpacity = 200;
constexpr TextStyle kFigureStyle{16, 255, 255, 255};
// The graph's height stands for at least this round trip, so a quiet LAN shows low bars.
constexpr int kGraphFloorMs = 100;

// A number drawn digit by digit: each digit is rendered once, so figures that change every second do not
// fill the text cache.
int draw_number(Canvas& on, TextRenderer& text, int value, int x, int y) {
  const std::string digits = std::to_string(value);
  for (char c : digits) {
    const Picture& digit = text.render(std::string(1, c), kFigureStyle);
    on.draw(digit, x, y);
    x += digit.width();
  }
  return x;
}

}  // namespace

void ConnectionOverlay::add_second(const ConnectionFigures& figures) {
  latest_ = figures;
  round_trips_.push_back(std::max(0, figures.round_trip_ms));
  while (round_trips_.size() > static_cast<std::size_t>(kGraphSeconds)) round_trips_.pop_front();
}

void ConnectionOverlay::draw(Canvas& on, TextRenderer& text, int window_width) {
  if (!shown_) return;
  const int left = window_width - kPanelWidth - kMargin;
  if (panel_.empty()) panel_ = veil_picture(kPanelWidth, kPanelHeight, kPanelOpacity);
  on.draw(panel_, left, kPanelTop);
  struct Line {
    const char* label;
    std::optional<int> value;
    const char* unit;
  };
  const ConnectionFigures f = latest_.value_or(ConnectionFigures{});
  const bool known = latest_.has_value();
  const Line lines[kLines] = {
      {"round trip ", known ? std::optional(f.round_trip_ms) : std::nullopt, " ms"},
      {"jitter ", known ? std::optional(f.jitter_ms) : std::nullopt, " ms"},
      {"loss ", known ? std::optional(f.loss_percent) : std::nullopt, " %"},
      {"input delay ", known ? f.input_delay : std::nullopt, " ticks"},
      {"corrected ", f.corrected_per_second, " ticks/s"},
      {"ahead ", f.ticks_ahead, " ticks"},
  };
  int y = kPanelTop + 8;
  for (const Line& line : lines) {
    int x = left + 8;
    const Picture& label = text.render(line.label, kFigureStyle);
    on.draw(label, x, y);
    x += label.width();
    if (line.value) {
      x = draw_number(on, text, *line.value, x, y);
      on.draw(text.render(line.unit, kFigureStyle), x, y);
    } else {
      on.draw(text.render("-", kFigureStyle), x, y);
    }
    y += kLineHeight;
  }
  // The round trip of the last seconds, newest at the right.
  const int graph_bottom = kPanelTop + kPanelHeight - 8;
  const int top_ms = std::max(kGraphFloorMs, round_trips_.empty() ? 0 : *std::ranges::max_element(round_trips_));
  int x = left + 8 + (kGraphSeconds - static_cast<int>(round_trips_.size())) * (kBarWidth + kBarGap);
  for (int ms : round_trips_) {
    const int height = std::max(1, ms * kGraphHeight / top_ms);
    if (static_cast<int>(bars_.size()) <= height) bars_.resize(height + 1);
    if (bars_[height].empty()) bars_[height] = colour_picture(kBarWidth, height, 90, 200, 255);
    on.draw(bars_[height], x, graph_bottom - height);
    x += kBarWidth + kBarGap;
  }
}

}  // namespace brakmor
