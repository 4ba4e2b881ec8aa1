// Test helper: the first draws of a fresh stream, against which a routine's use of another fresh
// stream (which draws, in which order, how many) is checked.
#pragma once

#include <vector>

#include "kernel/uniform_draw.h"

namespace testing_support {

// The first `count` draws of a run.
inline std::vector<double> first_draws(int count) {
  kernel::DrawStream stream;
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) draws.push_back(kernel::uniform_draw(stream));
  return draws;
}

// True when the next two draws of a stream that was fresh are draws[used] and draws[used + 1]:
// the code run on it took exactly `used` draws. Two values make a chance match negligible.
inline bool stream_has_used(kernel::DrawStream& stream, const std::vector<double>& draws,
                            int used) {
  const double next = kernel::uniform_draw(stream);
  const double after = kernel::uniform_draw(stream);
  return next == draws[used] && after == draws[used + 1];
}

}  // namespace testing_support
