#include "platform/picture_batch.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace brakmor {

std::vector<Picture> load_pictures(const std::vector<PictureRequest>& requests) {
  std::vector<Picture> pictures(requests.size());
  std::vector<std::exception_ptr> failures(requests.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < requests.size(); i = next++) {
      try {
        pictures[i] = load_picture(requests[i].path, requests[i].width, requests[i].height);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  // SDL works the CPU's features out on first use, without a lock: two threads asking at once can
  // leave it sure the CPU has none, and then every see-through picture blends by its plain-C path, a
  // shade off the usual one, for the rest of the run. Asked here first, before any helper starts.
  SDL_HasMMX();
  const std::size_t helpers =
      std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1, requests.size() / 2);
  {
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < helpers; ++t)
      threads.emplace_back([&] {
        work();
        SDL_TLSCleanup();  // SDL keeps an error buffer per thread that reported one
      });
    work();
  }
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return pictures;
}

}  // namespace brakmor
