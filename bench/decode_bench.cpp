/*
 * Times plain picture decoding as a baseline, taking wall and CPU time around each pass over the
 * whole file list.
 */
#include "decode_bench.h"

#include <SDL_image.h>

#include <chrono>
#include <stdexcept>

#include "platform/sdl_handles.h"
#include "stats.h"

namespace brakmor::bench {

DecodeTime bare_decode(const std::vector<GameFile>& files, int runs) {
  std::vector<double> samples, cpu_samples;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = thread_cpu_ms();
    for (const GameFile& f : files) {
      // The surface is freed at the end of each turn, so freeing is timed too and decoded pictures
      // don't pile up.
      SurfacePtr s(IMG_Load(f.path.c_str()));
      if (!s) throw std::runtime_error(f.path + ": " + IMG_GetError());
    }
    samples.push_back(ms_since(start));
    cpu_samples.push_back(thread_cpu_ms() - cpu_start);
  }
  return {median(samples), median(cpu_samples)};
}

}  // namespace brakmor::bench
