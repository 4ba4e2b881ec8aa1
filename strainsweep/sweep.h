// The sweep of strainsweep after the final "Y": one row of true strains per step angle,
// written to the strain file opened by the dialogue.
#pragma once

#include <cstddef>

#include "runtime/channel.h"
#include "strainsweep/run_settings.h"

namespace strainsweep {

struct SweepOptions {
  // 1: every grain in turn on the calling thread. More: the grains of the sweep in chunks,
  // computed by that many threads (the calling one included). The rows are the same either way.
  int threads = 1;
  // Grain computations per chunk of the threaded sweep; 0 for the default.
  std::size_t chunkGrains = 0;
};

// The most threads worth their keep by default (measured with bench/run.sh).
inline constexpr int kDefaultThreadCap = 8;

void run_sweep(const RunSettings& settings, runtime::Channel& strainFile,
               const SweepOptions& options = {});

}  // namespace strainsweep
