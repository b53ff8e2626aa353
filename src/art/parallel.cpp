/*
 * Gives each job a thread and lets the inner block's end join them, so the failure is read after
 * the last writer.
 */
#include "art/parallel.h"

#include <exception>
#include <mutex>
#include <thread>

namespace brakmor::art {

void run_in_parallel(const std::vector<std::function<void()>>& jobs) {
  std::exception_ptr failure;
  std::mutex guard;
  {
    std::vector<std::jthread> threads;
    for (const auto& job : jobs)
      threads.emplace_back([&failure, &guard, job] {
        // An exception leaving a thread's function would end the program; later ones are dropped.
        try {
          job();
        } catch (...) {
          std::lock_guard lock(guard);
          if (!failure) failure = std::current_exception();
        }
      });
  }  // the threads join here
  if (failure) std::rethrow_exception(failure);
}

}  // namespace brakmor::art
