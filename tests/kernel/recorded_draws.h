// Test helper: the first draws of a run, recorded from a restarted stream, against which a
// routine's use of the stream (which draws, in which order, how many) is checked after another
// restart.
#pragma once

#include <vector>

#include "kernel/uniform_draw.h"

namespace testing_support {

// Returns the first `count` draws of a run and leaves the stream restarted.
inline std::vector<double> first_draws(int count) {
  kernel::restart_uniform_draws();
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) draws.push_back(kernel::uniform_draw());
  kernel::restart_uniform_draws();
  return draws;
}

// True when the next two draws of the stream are draws[used] and draws[used + 1]: the code run
// since the restart took exactly `used` draws. Two values make a chance match negligible.
inline bool stream_has_used(const std::vector<double>& draws, int used) {
  const double next = kernel::uniform_draw();
  const double after = kernel::uniform_draw();
  return next == draws[used] && after == draws[used + 1];
}

}  // namespace testing_support
