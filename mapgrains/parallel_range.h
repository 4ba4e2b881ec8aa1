// A loop over [0, count) split into one contiguous piece per thread. Each piece writes only its
// own slots, so the result does not depend on the thread count.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace mapgrains {

template <class Body>
void parallel_range(std::size_t count, int threads, const Body& body) {
  const std::size_t pieces = std::max<std::size_t>(
      1, std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), count / 4096 + 1));
  if (pieces == 1) {
    body(std::size_t{0}, count);
    return;
  }
  std::vector<std::thread> pool;
  std::vector<std::exception_ptr> failures(pieces);
  const auto run = [&](std::size_t piece) {
    try {
      body(count * piece / pieces, count * (piece + 1) / pieces);
    } catch (...) {
      failures[piece] = std::current_exception();
    }
  };
  for (std::size_t piece = 1; piece < pieces; ++piece) {
    try {
      pool.emplace_back(run, piece);
    } catch (const std::system_error&) {
      run(piece);  // a thread that cannot start: its piece on this one
    }
  }
  run(0);
  for (std::thread& thread : pool) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace mapgrains
