/*
 * Measures what it costs to show one picture scaled to a window, beside the bare scaling of the
 * same picture. A hidden window with the game's presenter serves the first figure and two plain
 * surfaces the second. The two are timed in alternate runs, each giving a mean per frame, and the
 * medians of those means are returned with the renderer's name.
 */
#include "scaled_frame.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/letterbox.h"
#include "platform/scaled_presenter.h"
#include "stats.h"

namespace brakmor::bench {

ScaledResult measure_scaled_frame(const SDL_Surface& picture, int out_w, int out_h, const Effort& effort) {
  WindowPtr window(SDL_CreateWindow("bench", 0, 0, out_w, out_h, SDL_WINDOW_HIDDEN));
  if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  ScaledPresenter presenter(window.get());
  SDL_RendererInfo info{};
  // SDL finds a renderer only once one exists for the window, so this comes after the presenter is
  // built.
  SDL_GetRendererInfo(SDL_GetRenderer(window.get()), &info);

  // The output takes the picture's pixel format because SDL_SoftStretchLinear refuses surfaces of
  // different formats.
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, out_w, out_h, 32, picture.format->format));
  SurfacePtr from(SDL_DuplicateSurface(const_cast<SDL_Surface*>(&picture)));
  if (!out || !from) throw std::runtime_error(std::string("cannot make the bench's surfaces: ") + SDL_GetError());
  // The bare scaling fills the letterboxed area only, not the whole output, so it is not charged
  // for the bars.
  const Area shown = letterbox(picture.w, picture.h, out_w, out_h);
  const SDL_Rect where{shown.x, shown.y, shown.w, shown.h};

  presenter.present(picture);  // the texture is made once, as in the game
  std::vector<double> game_rounds, bare_rounds;
  for (int r = 0; r < effort.scaled_rounds; ++r) {
    double start = thread_cpu_ms();
    for (int i = 0; i < effort.scaled_per_round; ++i) presenter.present(picture);
    game_rounds.push_back((thread_cpu_ms() - start) / effort.scaled_per_round);
    start = thread_cpu_ms();
    for (int i = 0; i < effort.scaled_per_round; ++i) SDL_SoftStretchLinear(from.get(), nullptr, out.get(), &where);
    bare_rounds.push_back((thread_cpu_ms() - start) / effort.scaled_per_round);
  }
  return {median(game_rounds), median(bare_rounds), info.name};
}

}  // namespace brakmor::bench
