/*
 * Draws overview sheets for checking the art by eye: one for each fighter kind, with a row for
 * each block of frames, and one for the flat pictures. Every sheet is a separate job with its own
 * canvas and output file, and the jobs are run in parallel. In a fighter sheet, sheet_cell decides
 * where a frame goes, and the number, rifle and strike marks are placed relative to that cell.
 */
#include "art/contact_sheets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "art/catalog.h"
#include "art/fighter_frames.h"
#include "art/frame_plan.h"
#include "art/parallel.h"
#include "art/props.h"
#include "art/strike_plan.h"

namespace brakmor::art {

namespace {
namespace fs = std::filesystem;

// Digits as seven segments, so the sheets need no fonts.
void draw_number(cairo_t* cr, double x, double y, int n) {
  static const unsigned char Segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const std::string text = std::to_string(n);
  const double w = 7, h = 7;  // one segment's length
  for (char ch : text) {
    // Bit i of the entry switches on line i of the ends table. The number must not be negative,
    // since a minus sign would index outside the digits.
    const unsigned s = Segments[ch - '0'];
    const double ends[7][4] = {{0, 0, w, 0},     {w, 0, w, h}, {w, h, w, 2 * h}, {0, 2 * h, w, 2 * h},
                               {0, h, 0, 2 * h}, {0, 0, 0, h}, {0, h, w, h}};
    for (int i = 0; i < 7; ++i)
      if (s & (1u << i)) {
        cairo_move_to(cr, x + ends[i][0], y + ends[i][1]);
        cairo_line_to(cr, x + ends[i][2], y + ends[i][3]);
      }
    x += w + 5;
  }
  // The colour is left to the caller; width and round caps stay set on the context afterwards.
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A frame that can be on screen on a strike tick: a red frame round it and each way's strike point as a
// target, green where it lands facing right and blue where the left-facing strike lands before the mirror.
void mark_strike(cairo_t* cr, double x, double y, double w, double h, const std::vector<StrikeSight>& ways) {
  set_rgb(cr, StrikeFrameColour);
  cairo_set_line_width(cr, 4);
  cairo_rectangle(cr, x + 3, y + 2, w - 6, h - 5);
  cairo_stroke(cr);
  for (const StrikeSight& sight : ways) {
    const std::pair<Point, Rgb> points[] = {{sight.right, RightStrikeColour}, {sight.left, LeftStrikeColour}};
    for (const auto& [p, colour] : points) {
      // The clip keeps a target near the edge out of the neighbouring cell. A clip can only
      // shrink, so save and restore are what lift it again.
      cairo_save(cr);
      cairo_rectangle(cr, x, y, w, h);
      cairo_clip(cr);
      set_rgb(cr, colour);
      cairo_set_line_width(cr, 4);
      cairo_arc(cr, x + p.x, y + p.y, 10, 0, 2 * M_PI);
      cairo_move_to(cr, x + p.x - 15, y + p.y);
      cairo_line_to(cr, x + p.x + 15, y + p.y);
      cairo_move_to(cr, x + p.x, y + p.y - 15);
      cairo_line_to(cr, x + p.x, y + p.y + 15);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
}

constexpr int LabelHeight = 24;  // the file number's strip over each row

void write_kind_sheet(const FighterArt& art, const fs::path& root) {
  const int w = art.layout.frame_width, h = art.layout.frame_height, label = LabelHeight;
  const auto blocks = plan_blocks(art.layout);
  // The longest block sets the width; shorter rows leave plain background at their end.
  int columns = 0;
  for (const auto& b : blocks) columns = std::max(columns, b.length);
  Canvas sheet(columns * w, static_cast<int>(blocks.size()) * (h + label));
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.55, 0.6, 0.65);
  cairo_paint(cr);
  for (const auto& b : blocks) {
    // Worked out once for the whole block, then narrowed down below to the strikes that show each
    // single picture.
    const std::vector<StrikeSight> sights = strike_sights(*art.kind, art.layout, b.pose);
    for (int i = 0; i < b.length; ++i) {
      const SheetCell cell = sheet_cell(art.layout, b.pose, i);
      // The cell's y is the top of the picture, so going back by the label height gives the top of
      // the number strip.
      const double x = cell.x, y = cell.y - label;
      cairo_set_source_rgb(cr, 0.75, 0.78, 0.8);
      cairo_rectangle(cr, x + 1, y + label, w - 2, h - 1);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.2, 0.5, 0.2);
      cairo_rectangle(cr, x, y + label + h - 2, w, 1);  // where the floor is
      cairo_fill(cr);
      Canvas frame = render_frame(art, b.pose, i);
      cairo_set_source_surface(cr, frame.surface(), x, y + label);
      cairo_paint(cr);
      if (frame_skeleton(art, b.pose, i).hold == Hold::Overlay) {  // as the game shows it
        // The rifle is drawn from its own offset inside the frame, and the clip cuts it off at the
        // frame's border.
        cairo_save(cr);
        cairo_rectangle(cr, x, y + label, w, h);
        cairo_clip(cr);
        const Point at = rifle_overlay(*art.kind);
        cairo_translate(cr, x + at.x, y + label + at.y);
        draw_rifle(cr);
        cairo_restore(cr);
      }
      cairo_set_source_rgb(cr, 0, 0, 0);
      draw_number(cr, x + 6, y + 4, b.first_file + i);
      std::vector<StrikeSight> ways;
      for (const StrikeSight& way : sights)
        if (way.shown.count(i)) ways.push_back(way);
      if (!ways.empty()) mark_strike(cr, x, y + label, w, h, ways);
    }
  }
  sheet.save_png((root / sheet_file(art.layout)).string());
}

// Backgrounds at 0.4 scale, the small pictures larger, on a checkerboard that shows transparency.
void write_flat_sheet(const fs::path& root) {
  Canvas sheet(1500, 1000);
  cairo_t* cr = sheet.cr();
  for (int y = 0; y < sheet.height(); y += 20)
    for (int x = 0; x < sheet.width(); x += 20) {
      const double g = ((x + y) / 20) % 2 ? 0.55 : 0.7;
      cairo_set_source_rgb(cr, g, g, g);
      cairo_rectangle(cr, x, y, 20, 20);
      cairo_fill(cr);
    }
  double x = 0, y = 0, row_h = 0;
  for (const auto& p : flat_pictures()) {
    // The widest test comes first, because a width of 1000 or more would also pass the one for
    // 600. The 3600 wide background becomes 1440 and fits the sheet, the 641 wide picture becomes
    // 320.5, and one of 50 becomes 150.
    const double scale = p.width >= 1000 ? 0.4 : p.width <= 60 ? 3.0 : p.width >= 600 ? 0.5 : 1.0;
    // A picture that would cross the right edge starts a new row, below the tallest of the current
    // one. After the first background x is 1450, so the next one, 640 wide when scaled, moves to y
    // 330.
    if (x + p.width * scale > sheet.width()) x = 0, y += row_h + 10, row_h = 0;
    Canvas pic(p.width, p.height);
    p.draw(pic);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    x += p.width * scale + 10;
    row_h = std::max(row_h, p.height * scale);
  }
  sheet.save_png((root / "sheet_pictures.png").string());
}
}  // namespace

std::string sheet_file(const GalleryLayout& layout) { return "sheet_" + std::string(layout.folder) + ".png"; }

SheetCell sheet_cell(const GalleryLayout& layout, Pose pose, int picture) {
  // The search stops at the last row, so a pose that is not in the layout gets that row's place.
  // With frames 200 high, row 2 has its pictures at 2 * 224 + 24 = 472.
  std::size_t row = 0;
  while (row + 1 < layout.blocks.size() && layout.blocks[row].pose != pose) ++row;
  return {picture * layout.frame_width, static_cast<int>(row) * (layout.frame_height + LabelHeight) + LabelHeight};
}

void write_contact_sheets(const std::string& dir) {
  const fs::path root(dir);
  fs::create_directories(root);
  std::vector<std::function<void()>> jobs;
  // The art is copied into the job because the loop variable is gone by the time it runs. The root
  // is only referenced, so run_in_parallel must not return before the jobs are done.
  for (const auto& art : fighter_kinds()) jobs.push_back([&root, art] { write_kind_sheet(art, root); });
  jobs.push_back([&root] { write_flat_sheet(root); });
  run_in_parallel(jobs);
}

}  // namespace brakmor::art
