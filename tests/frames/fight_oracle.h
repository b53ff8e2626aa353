#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frames/image.h"
#include "frames/tolerance.h"
#include "platform/sdl_handles.h"

namespace brakmor::frames {

// The frame a fight tick should show, built from the runner's trace and the picture files alone,
// with none of the game's drawing code: what the player must see, written down a second time.
struct ExpectedFrame {
  Image frame;
  std::vector<Rect> masked;        // the overlay texts, whose lettering belongs to the font
  std::set<std::string> features;  // what the frame shows, for a table to prove it covered each
};

class FightOracle {
 public:
  explicit FightOracle(std::filesystem::path sprites_dir);

  // The frame of the tick whose trace line is `after`; `before` is the line of the tick before it
  // (the fighters, bars, marker and arena show where things stood at its end). Only for ticks that
  // ran the fight screen: `before["current"]` is 1.
  // With `draw` false only the features are worked out, which is cheap.
  ExpectedFrame expected(const nlohmann::json& before, const nlohmann::json& after, bool draw = true);

  // The picture a fighter of this trace line shows: from KIND/, or from KIND_alt/ for the second of
  // two fighters of one kind.
  const Image& fighter_frame(const nlohmann::json& line, const std::string& side);

 private:
  const Image& file(const std::string& name);
  const Image& sized(const std::string& name, int width, int height, bool mirrored = false);
  const Image& frame_in(const std::string& kind, const std::string& folder, int frame);
  void draw_fighter(ExpectedFrame& out, const nlohmann::json& line, const std::string& side, int width);
  void draw_strike(ExpectedFrame& out, const nlohmann::json& before, const nlohmann::json& after,
                   const std::string& side);
  Rect text_rect(const std::string& words, int x, int y);
  TTF_Font* font(int size);

  std::filesystem::path dir_;
  std::map<std::string, Image> files_;
  std::map<std::tuple<std::string, int, int, bool>, Image> sized_;
  std::map<int, FontPtr> fonts_;  // measures the overlay texts; renders the side line
};

bool fight_decided(const nlohmann::json& line);

}  // namespace brakmor::frames
