// Independent work items on a few threads: item i is computed by exactly one call, whichever
// thread makes it, so the results (written by index) are the same for every thread count. The
// threads follow the pool rules of runtime/chunk_pipeline.h (signals blocked, fewer threads when
// one cannot start).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/chunk_pipeline.h"

namespace texture {

// Calls work(begin, end) on consecutive blocks of [0, count), on up to `threads` threads (the
// calling one among them). The first exception a block throws is rethrown here.
template <class Work>
void for_each_block(std::size_t count, int threads, std::size_t blockSize, Work&& work) {
  blockSize = std::max<std::size_t>(blockSize, 1);
  const std::size_t blocks = (count + blockSize - 1) / blockSize;
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  const auto run = [&] {
    for (;;) {
      const std::size_t block = next.fetch_add(1);
      if (block >= blocks) return;
      try {
        work(block * blockSize, std::min(count, (block + 1) * blockSize));
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureMutex);
        if (!failure) failure = std::current_exception();
        next.store(blocks);
      }
    }
  };
  const std::size_t helpers = std::min<std::size_t>(
      static_cast<std::size_t>(std::max(threads, 1)) - 1, blocks > 0 ? blocks - 1 : 0);
  std::vector<std::thread> pool = runtime::start_pool_threads(helpers, run);
  run();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace texture
