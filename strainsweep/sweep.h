// The sweep of strainsweep after the final "Y": one row of true strains per step angle,
// written to the strain file opened by the dialogue.
#pragma once

#include <cstddef>

#include "runtime/channel.h"
#include "strainsweep/run_settings.h"

namespace strainsweep {

struct SweepOptions {
  // The threads that compute the grains, the calling one included (1: the calling thread
  // alone). The rows are the same for every number.
  int threads = 1;
  // Grain computations per chunk; 0 for the default.
  std::size_t chunkGrains = 0;
};

// The most threads worth their keep by default. Measured on a 15-core machine (whole runs,
// medians of 7 to 11): 360000 grain computations took 0.169, 0.103, 0.065, 0.049 and 0.053 s on
// 1, 2, 4, 8 and 12 threads, 1800000 took 0.253, 0.134 and 0.181 s on 4, 8 and 12.
inline constexpr int kDefaultThreadCap = 8;

void run_sweep(const RunSettings& settings, runtime::Channel& strainFile,
               const SweepOptions& options = {});

}  // namespace strainsweep
