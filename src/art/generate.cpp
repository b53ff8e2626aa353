#include "art/generate.h"

#include <SDL_image.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "art/backgrounds.h"
#include "art/fighter_frames.h"
#include "art/fighter_look.h"
#include "art/frame_plan.h"
#include "art/ico_writer.h"
#include "art/interface_pictures.h"
#include "art/props.h"

namespace brakmor::art {

namespace {
namespace fs = std::filesystem;

struct FlatPicture {
  const char* file;
  int width, height;
  void (*draw)(const Canvas&);
};

const FlatPicture FlatPictures[] = {
    {"bg1.jpg", 3600, 800, draw_arena},
    {"bg2.jpg", 1600, 800, draw_menu_scene},
    {"bg3.jpg", 1600, 800, draw_select_hall},
    {"choise.png", 50, 40, draw_pointer_arrow},
    {"position.png", 300, 50, draw_floor_marker},
    {"health.png", 100, 50, draw_health_bar},
    {"punch.png", 25, 25, draw_strike_spark},
    {"hit.png", 200, 200, draw_impact_flash},
    {"rifle.png", 286, 60, draw_rifle_picture},
    {"bullet.png", 641, 263, draw_bullet},
    {"cop.ico", 32, 32, draw_icon},
};

std::vector<FighterArt> all_kinds() { return {rak_art(), glaid_art(), rumble_art()}; }

void write_flat(const FlatPicture& p, const fs::path& dir) {
  Canvas c(p.width, p.height);
  p.draw(c);
  const fs::path out = dir / p.file;
  const std::string ext = out.extension().string();
  if (ext == ".jpg")
    c.save_jpg(out.string());
  else if (ext == ".ico")
    save_ico(c, out.string());
  else
    c.save_png(out.string());
}

void write_kind(const FighterArt& art, const fs::path& dir) {
  const fs::path folder = dir / std::string(art.layout.folder);
  fs::create_directories(folder);
  for (const PlannedBlock& b : plan_blocks(art.layout))
    for (int i = 0; i < b.length; ++i)
      render_frame(art, b.pose, i).save_png((folder / (std::to_string(b.first_file + i) + ".png")).string());
}

// Runs the jobs on their own threads and rethrows the first failure.
void run_all(const std::vector<std::function<void()>>& jobs) {
  std::exception_ptr failure;
  std::mutex guard;
  std::vector<std::jthread> threads;
  for (const auto& job : jobs)
    threads.emplace_back([&, job] {
      try {
        job();
      } catch (...) {
        std::lock_guard lock(guard);
        if (!failure) failure = std::current_exception();
      }
    });
  threads.clear();
  if (failure) std::rethrow_exception(failure);
}
}  // namespace

std::vector<std::string> picture_files() {
  std::vector<std::string> out;
  for (const auto& p : FlatPictures) out.push_back(p.file);
  for (const auto& art : all_kinds())
    for (int n : planned_files(art.layout)) out.push_back(std::string(art.layout.folder) + "/" + std::to_string(n) + ".png");
  return out;
}

void write_all_pictures(const std::string& dir) {
  const fs::path root(dir);
  fs::create_directories(root);
  std::vector<std::function<void()>> jobs;
  // The big arena alone, the rest of the flat pictures together, then one job per kind.
  jobs.push_back([&] { write_flat(FlatPictures[0], root); });
  jobs.push_back([&] {
    for (size_t i = 1; i < std::size(FlatPictures); ++i) write_flat(FlatPictures[i], root);
  });
  for (const auto& art : all_kinds()) jobs.push_back([&root, art] { write_kind(art, root); });
  run_all(jobs);
}

void write_contact_sheets(const std::string& dir) {
  const fs::path root(dir);
  fs::create_directories(root);
  std::vector<std::function<void()>> jobs;
  for (const auto& art : all_kinds())
    jobs.push_back([&root, art] {
      const int w = art.layout.frame_width, h = art.layout.frame_height, label = 22;
      int columns = 0, rows = 0;
      for (const auto& b : plan_blocks(art.layout)) {
        columns = std::max(columns, b.length);
        ++rows;
      }
      Canvas sheet(columns * w, rows * (h + label));
      cairo_t* cr = sheet.cr();
      cairo_set_source_rgb(cr, 0.55, 0.6, 0.65);
      cairo_paint(cr);
      int row = 0;
      for (const auto& b : plan_blocks(art.layout)) {
        for (int i = 0; i < b.length; ++i) {
          const double x = i * w, y = row * (h + label);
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
            cairo_save(cr);
            cairo_rectangle(cr, x, y + label, w, h);
            cairo_clip(cr);
            cairo_translate(cr, x + OverlayRifleX, y + label + OverlayRifleY);
            draw_rifle(cr);
            cairo_restore(cr);
          }
          cairo_set_source_rgb(cr, 0, 0, 0);
          cairo_move_to(cr, x + 6, y + 16);
          cairo_set_font_size(cr, 15);
          cairo_show_text(cr, std::to_string(b.first_file + i).c_str());
        }
        ++row;
      }
      sheet.save_png((root / ("sheet_" + std::string(art.layout.folder) + ".png")).string());
    });
  jobs.push_back([&root] {
    // The flat pictures: backgrounds at 0.4 scale, the small ones at double size on a checkerboard.
    Canvas sheet(1500, 1150);
    cairo_t* cr = sheet.cr();
    for (int y = 0; y < sheet.height(); y += 20)
      for (int x = 0; x < sheet.width(); x += 20) {
        const double g = ((x + y) / 20) % 2 ? 0.55 : 0.7;
        cairo_set_source_rgb(cr, g, g, g);
        cairo_rectangle(cr, x, y, 20, 20);
        cairo_fill(cr);
      }
    const double bg_scale = 0.4;
    double x = 0, y = 0, row_h = 0;
    for (const auto& p : FlatPictures) {
      const double scale = p.width >= 1000 ? bg_scale : p.width <= 60 ? 3.0 : p.width >= 600 ? 0.5 : 1.0;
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
  });
  run_all(jobs);
}

}  // namespace brakmor::art
