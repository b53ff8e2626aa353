#include "frames/fight_oracle.h"

#include <SDL_ttf.h>

#include <cmath>
#include <stdexcept>

#include "platform/font_lookup.h"

namespace brakmor::frames {

namespace {

constexpr long kControlsLineTicks = 3 * 20;
constexpr int kControlsLineLeft = 20;
constexpr int kControlsLineBand = 48;  // two lines of the small text
constexpr int kControlsLineWidth = 700;

}  // namespace

namespace {

// Where each pose's right-facing frames sit in a kind's gallery; the left-facing block follows each
// at once and mirrors it frame by frame.
struct Block {
  int first, length;
};
struct KindLook {
  int width, height;
  std::vector<Block> right_blocks;
};

const KindLook& look_of(const std::string& kind) {
  static const std::map<std::string, KindLook> kLooks = {
      {"Rumble", {250, 300, {{0, 14}, {28, 8}, {44, 1}, {46, 6}, {58, 8}}}},
      {"Rak", {400, 400, {{0, 14}, {28, 7}, {42, 1}, {44, 10}, {64, 9}}}},
      {"Glaid", {400, 400, {{0, 11}, {22, 7}, {36, 1}, {38, 10}, {58, 10}}}},
  };
  const auto found = kLooks.find(kind);
  if (found == kLooks.end()) throw std::runtime_error("no such fighter kind: " + kind);
  return found->second;
}

constexpr int kBarHeight = 50;
constexpr int kBarTop = 50;
constexpr int kMarkerTop = 700;
constexpr int kTextSize = 50;
constexpr int kSideLineSize = 30;
// The bullet is 40 high and keeps the file's 641 : 263 proportion, in whole pixels.
constexpr int kBulletWidth = 97, kBulletHeight = 40;

int whole(double y) { return static_cast<int>(std::floor(y)); }
bool in_air(const nlohmann::json& f) { return f["y"].get<double>() < f["dno"].get<double>(); }

}  // namespace

bool fight_decided(const nlohmann::json& line) {
  return line["p1"]["health"].get<int>() <= 0 || line["p2"]["health"].get<int>() <= 0;
}

FightOracle::FightOracle(std::filesystem::path sprites_dir) : dir_(std::move(sprites_dir)) {}

const Image& FightOracle::file(const std::string& name) {
  auto found = files_.find(name);
  if (found == files_.end()) found = files_.emplace(name, load_image(dir_ / name)).first;
  return found->second;
}

const Image& FightOracle::sized(const std::string& name, int width, int height, bool mirrored) {
  const auto key = std::make_tuple(name, width, height, mirrored);
  auto found = sized_.find(key);
  if (found == sized_.end()) {
    const Image& source = file(name);
    Image image = source.width == width && source.height == height ? source : stretch(source, width, height);
    found = sized_.emplace(key, mirrored ? mirror(image) : std::move(image)).first;
  }
  return found->second;
}

const Image& FightOracle::frame_in(const std::string& kind, const std::string& folder, int frame) {
  const KindLook& look = look_of(kind);
  for (const Block& b : look.right_blocks) {
    if (frame >= b.first && frame < b.first + b.length)
      return sized(folder + "/" + std::to_string(frame + 1) + ".png", look.width, look.height);
    if (frame >= b.first + b.length && frame < b.first + 2 * b.length)
      return sized(folder + "/" + std::to_string(frame - b.length + 1) + ".png", look.width, look.height, true);
  }
  throw std::runtime_error(kind + " has no frame " + std::to_string(frame));
}

const Image& FightOracle::fighter_frame(const nlohmann::json& line, const std::string& side) {
  const std::string kind = line[side]["name"];
  const bool second_colours = side == "p2" && line["p1"]["name"] == kind;
  return frame_in(kind, second_colours ? kind + "_alt" : kind, line[side]["frame"]);
}

void FightOracle::draw_fighter(ExpectedFrame& out, const nlohmann::json& line, const std::string& side, int width) {
  const nlohmann::json& f = line[side];
  const bool player_one = side == "p1";
  const std::string kind = f["name"];
  const int frame = f["frame"], x = f["x"], top = whole(f["y"].get<double>());
  blend(out.frame, fighter_frame(line, side), x, top);

  const int health = f["health"];
  if (health > 0)
    blend(out.frame, sized("health.png", 2 * health, kBarHeight), player_one ? 100 : width - 300, kBarTop);
  if (health < 100) out.features.insert("a shortened bar");

  if (kind == "Glaid") {
    if (frame == 62 || frame == 63) {
      blend(out.frame, sized("rifle.png", 286, 60), x + 180, top + 285);
      out.features.insert("rifle facing right");
    } else if (frame == 72 || frame == 73) {
      blend(out.frame, sized("rifle.png", 286, 60, true), x - 80, top + 285);
      out.features.insert("rifle facing left");
    }
  }
  out.features.insert(side + (f["right"].get<bool>() ? " facing right" : " facing left"));
  if (in_air(f)) out.features.insert(side + " in the air");
  if (side == "p2" && line["p1"]["name"] == kind) out.features.insert("p2 in the second colours");
}

// A strike picture shows on the tick a fighter's movement step struck. That step does its work while
// both live, and after the decision only for a fighter still in the air; a beaten fighter on the
// ground keeps its old flag without striking.
void FightOracle::draw_strike(ExpectedFrame& out, const nlohmann::json& before, const nlohmann::json& after,
                              const std::string& side) {
  const bool steps_ran = !fight_decided(before) || in_air(before["p1"]) || in_air(before["p2"]);
  const nlohmann::json& was = before[side];
  const nlohmann::json& f = after[side];
  if (!steps_ran || !(was["health"].get<int>() > 0 || in_air(was)) || !f["hit"].get<bool>()) return;
  const bool air = in_air(f);
  const bool bullet = air && f["name"] == "Glaid";
  const Image& strike =
      bullet ? sized("bullet.png", kBulletWidth, kBulletHeight, !f["right"].get<bool>()) : sized("punch.png", 25, 25);
  blend(out.frame, strike, f["xp"].get<int>(), whole(f["yp"].get<double>()));
  out.features.insert(side + (bullet ? " bullet" : air ? " air strike" : " ground strike"));
}

TTF_Font* FightOracle::font(int size) {
  FontPtr& slot = fonts_[size];
  if (!slot) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error("cannot start SDL_ttf");
    const FontFile found = find_game_font();
    slot.reset(TTF_OpenFontIndex(found.path.c_str(), size, found.index));
    if (!slot) throw std::runtime_error("cannot open the game's font " + found.path);
  }
  return slot.get();
}

Rect FightOracle::text_rect(const std::string& words, int x, int y) {
  int w = 0, h = 0;
  TTF_SizeUTF8(font(kTextSize), words.c_str(), &w, &h);
  return {x, y, w, h};
}

ExpectedFrame FightOracle::expected(const nlohmann::json& before, const nlohmann::json& after, bool draw) {
  const int width = after["width"], height = after["height"];
  ExpectedFrame out;
  // An empty frame takes every picture clipped away.
  if (draw) out.frame = Image(width, height);

  const int bg_x = before["bg_x"];
  blend(out.frame, sized("bg1.jpg", 3600, 800), bg_x, 0);
  if (bg_x != -1200) out.features.insert("arena scrolled");

  draw_fighter(out, before, "p1", width);
  draw_fighter(out, before, "p2", width);
  const int p1_x = before["p1"]["x"];
  blend(out.frame, sized("position.png", 300, 50), before["p1"]["right"].get<bool>() ? p1_x : p1_x + 100, kMarkerTop);
  if (p1_x == 0) out.features.insert("p1 at the left edge");
  if (p1_x == width - 400) out.features.insert("p1 at the right edge");

  draw_strike(out, before, after, "p1");
  draw_strike(out, before, after, "p2");
  for (const auto& line : after["out"]) {
    if (line == "игрок попал") {
      blend(out.frame, file("hit.png"), 200, 100);
      out.features.insert("p1 landed a hit");
    } else if (line == "ИИ попал") {
      blend(out.frame, file("hit.png"), width - 400, 100);
      out.features.insert("p2 landed a hit");
    }
  }

  if (fight_decided(after) && draw) {
    const bool p1_lost = after["p1"]["health"].get<int>() <= 0;
    const std::string winner = after[p1_lost ? "p2" : "p1"]["name"];
    out.masked.push_back(text_rect(winner + "  wins", width / 2 - 100, 0));
    out.masked.push_back(text_rect("Press space to continue", width / 2 - 300, 600));
  }
  // Two fighters of one kind: a smaller line under the name says whose side won. Its pixels are the
  // font's unsmoothed letters, so they are drawn, not masked: the words themselves are checked.
  if (fight_decided(after) && after["p1"]["name"] == after["p2"]["name"]) {
    const bool p1_lost = after["p1"]["health"].get<int>() <= 0;
    const std::string side = !p1_lost ? "player one" : after["p2"]["is_sec_player"] ? "second player" : "computer";
    out.features.insert("side line: " + side);
    if (draw) {
      SurfacePtr words(TTF_RenderUTF8_Solid(font(kSideLineSize), side.c_str(), SDL_Color{255, 255, 255, 255}));
      if (!words) throw std::runtime_error("cannot render " + side);
      const std::string winner = after[p1_lost ? "p2" : "p1"]["name"];
      blend(out.frame, image_of(*words, side), width / 2 - 100, text_rect(winner + "  wins", 0, 0).h);
    }
  }
  if (fight_decided(after)) out.features.insert("decided");
  // The controls line shows faintly over a fight's first three seconds, in the band at the bottom; the
  // scripted fights start on the fight screen, so those are the run's first ticks. Its letters are
  // masked like the other overlay texts.
  if (after["tick"].get<long>() <= kControlsLineTicks && draw)
    out.masked.push_back({kControlsLineLeft, height - kControlsLineBand, kControlsLineWidth, kControlsLineBand});
  return out;
}

}  // namespace brakmor::frames
