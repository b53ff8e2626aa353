#pragma once
#include <string>

#include "common/canvas.h"
#include "platform/text_renderer.h"

namespace brakmor {

// What an online session tells this machine's player over the screens, never part of the shared state:
// a status that holds while its state does ("waiting for a player to join on port 7510"), and news kept
// until the player acts on it ("the other player left"). Each is drawn where its screen leaves room:
// above the selection's title or the fight's health bars, between the main menu's title and its first
// entry; never across a fighter, a title or a health bar.
class SessionLines {
 public:
  void set_status(std::string text) { status_ = std::move(text); }
  void set_news(std::string text) { news_ = std::move(text); }
  void clear_news() { news_.clear(); }
  const std::string& status() const { return status_; }
  const std::string& news() const { return news_; }
  bool empty() const { return status_.empty() && news_.empty(); }

  // Over the frame of `screen` (a screen code) in a window `width` wide; a line in the top band keeps
  // clear of `corner` pixels at the right (the mute's mark), and so, centred, of as many at the left.
  void draw(Canvas& on, TextRenderer& text, int screen, int width, int corner = 0) const;

 private:
  std::string status_;
  std::string news_;
};

}  // namespace brakmor
