#include "art/generate.h"

#include <filesystem>

#include "art/catalog.h"
#include "art/fighter_frames.h"
#include "art/frame_plan.h"
#include "art/ico_writer.h"
#include "art/parallel.h"
#include "data/game_files.h"

namespace brakmor::art {

namespace {
namespace fs = std::filesystem;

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

void write_kind(const FighterArt& art, const fs::path& folder) {
  fs::create_directories(folder);
  for (const PlannedBlock& b : plan_blocks(art.layout))
    for (int i = 0; i < b.length; ++i)
      render_frame(art, b.pose, i).save_png((folder / (std::to_string(b.first_file + i) + ".png")).string());
}
}  // namespace

void write_all_pictures(const std::string& dir) {
  const fs::path root(dir);
  fs::create_directories(root);
  const auto flat = flat_pictures();
  std::vector<std::function<void()>> jobs;
  // The big arena alone, the other flat pictures together, then one job per kind.
  jobs.push_back([&] { write_flat(flat[0], root); });
  jobs.push_back([&] {
    for (size_t i = 1; i < flat.size(); ++i) write_flat(flat[i], root);
  });
  // Each kind twice: in its own colours, and in its second colours for the second of two alike.
  for (const auto& art : fighter_kinds()) {
    jobs.push_back([&root, art] { write_kind(art, root / std::string(art.layout.folder)); });
    jobs.push_back([&root, art] { write_kind(in_second_colours(art), root / second_colours_folder(art.layout)); });
  }
  run_in_parallel(jobs);
}

}  // namespace brakmor::art
