#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "common/canvas.h"
#include "platform/picture.h"
#include "platform/text_renderer.h"

namespace brakmor {

// What an online session knows of its link, once a second.
struct ConnectionFigures {
  int round_trip_ms = 0;
  int jitter_ms = 0;
  int loss_percent = 0;
  std::optional<int> input_delay;           // ticks, the one in use; unknown while a guest connects
  std::optional<int> corrected_per_second;  // ticks re-run after corrections; only while a fight runs
  std::optional<int> ticks_ahead;           // of the other side; only while a fight runs
};

// F3 online: the link's figures in a small panel at the window's right, with the round trip of the last
// 10 s as a graph. It is this machine's own, like the Leave box: never shared, never in the checksum.
class ConnectionOverlay {
 public:
  static constexpr int kGraphSeconds = 10;

  bool shown() const { return shown_; }
  void toggle() { shown_ = !shown_; }
  void hide() { shown_ = false; }
  // A second's figures: the panel shows them and the graph moves on by one.
  void add_second(const ConnectionFigures& figures);
  const std::optional<ConnectionFigures>& latest() const { return latest_; }
  const std::deque<int>& round_trips() const { return round_trips_; }

  void draw(Canvas& on, TextRenderer& text, int window_width);

 private:
  bool shown_ = false;
  std::optional<ConnectionFigures> latest_;
  std::deque<int> round_trips_;  // ms, oldest first
  Picture panel_;                // the dimmed panel
  std::vector<Picture> bars_;    // a graph bar by its height, made once
};

}  // namespace brakmor
