// The run of texpole after the final "Y": the output files, the loop over grains and the
// polycrystal report.
#pragma once

#include <cstddef>

#include "runtime/console.h"
#include "texpole/grain_list.h"
#include "texpole/run_settings.h"

namespace texpole {

struct LoopOptions {
  // 1: every grain in turn on the calling thread. More: the grains in chunks, computed by that
  // many threads (the calling one included). The files and the report are the same either way.
  int threads = 1;
  // Grains per chunk of the threaded loop; 0 chooses from the size of a grain's records.
  std::size_t chunkGrains = 0;
  // ORIENTATIONS.TXT too (--orientations), created after the 26 files.
  bool orientations = false;
  // --grains: the grains are the list's, in order (settings.grainCount of them), each unrotated
  // like a first grain and with no draw, their strains weighted and the report's MAGA the sum of
  // their weights. Null: the grains are drawn from the texture of settings.
  const GrainList* grainList = nullptr;
};

// The most threads worth their keep by default (measured with bench/run.sh): beyond them the
// writing of the files on the calling thread decides the time.
inline constexpr int kDefaultThreadCap = 8;

void run_grain_loop(const RunSettings& settings, runtime::Console& console,
                    const LoopOptions& options = {});

}  // namespace texpole
