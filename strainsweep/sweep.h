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

void run_sweep(const RunSettings& settings, runtime::Channel& strainFile,
               const SweepOptions& options = {});

}  // namespace strainsweep
