/*
 * Breaks the loading of the start-up files into timed steps. One run takes each file through
 * decoding, conversion and, where they apply, stretching, opacity scan and mirroring, then times
 * the text renderer and the menu texts. The runs are then reduced field by field to medians, apart
 * from the font lookup and the file count, which come from the first run. Times are wall-clock, so
 * waiting for the disk counts.
 */
#include "startup_phases.h"

#include <SDL_image.h>

#include <chrono>
#include <stdexcept>

#include "platform/picture.h"
#include "platform/text_renderer.h"
#include "stats.h"

namespace brakmor::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Adds each step up over all files; the timer restarts before every step, so the checks between
// steps are not counted. A file that cannot be decoded ends the whole measurement with an
// exception.
StartupPhases one_run(const std::vector<GameFile>& files) {
  StartupPhases p;
  for (const GameFile& f : files) {
    auto t = Clock::now();
    SurfacePtr raw(IMG_Load(f.path.c_str()));
    if (!raw) throw std::runtime_error(f.path + ": " + IMG_GetError());
    p.decode += ms_since(t);

    t = Clock::now();
    Picture picture = from_surface(std::move(raw));
    p.convert += ms_since(t);

    // A width of 0 or less means no wanted size: such a file is neither stretched nor scanned for
    // opacity.
    if (f.width > 0 && (picture.width() != f.width || picture.height() != f.height)) {
      t = Clock::now();
      picture = stretched(picture, f.width, f.height);
      p.stretch += ms_since(t);
      ++p.stretched_files;
    }
    if (f.width > 0) {
      t = Clock::now();
      picture = with_plain_copy_when_opaque(std::move(picture));
      p.opacity_scan += ms_since(t);
    }
    if (f.mirrored) {
      t = Clock::now();
      // The mirrored copy is made only to be timed and is dropped at the end of this block, after
      // the clock has been read.
      const Picture mirror = mirrored(picture);
      p.mirror += ms_since(t);
    }
  }
  auto t = Clock::now();
  TextRenderer text;
  p.font_lookup = ms_since(t);
  t = Clock::now();
  text.render("BRAKMOR", kWhite100);
  for (const char* words : {"Begin the fight", "Exit", "Settings"}) {
    text.render(words, kWhite50);
    text.render(words, kBlack50);
  }
  p.menu_texts = ms_since(t);
  return p;
}

}  // namespace

StartupPhases measure_startup_phases(const std::vector<GameFile>& files, int runs) {
  std::vector<StartupPhases> all;
  for (int r = 0; r < runs; ++r) all.push_back(one_run(files));
  // Takes a pointer to a member, so one helper gathers any field from all runs; with no runs the
  // median is 0.
  auto med = [&](double StartupPhases::*field) {
    std::vector<double> v;
    for (const StartupPhases& p : all) v.push_back(p.*field);
    return median(v);
  };
  StartupPhases m;
  m.decode = med(&StartupPhases::decode);
  m.convert = med(&StartupPhases::convert);
  m.stretch = med(&StartupPhases::stretch);
  m.opacity_scan = med(&StartupPhases::opacity_scan);
  m.mirror = med(&StartupPhases::mirror);
  // fontconfig reads its configuration once per process: the first run is what a start-up pays.
  m.font_lookup = all.empty() ? 0 : all.front().font_lookup;
  m.menu_texts = med(&StartupPhases::menu_texts);
  // Every run loads the same list, so the first run's count stands for all.
  m.stretched_files = all.empty() ? 0 : all.front().stretched_files;
  return m;
}

}  // namespace brakmor::bench
