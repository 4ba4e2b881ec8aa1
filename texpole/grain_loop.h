// The run of texpole after the final "Y": the output files, the loop over grains and the
// polycrystal report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kernel/uniform_draw.h"
#include "maps/grain_list.h"
#include "runtime/console.h"
#include "texpole/run_settings.h"
#include "twinning/tie_share.h"

namespace texpole {

struct LoopOptions {
  // The threads that compute the grains, the calling one included (1: the calling thread
  // alone). The files and the report are the same for every number.
  int threads = 1;
  // Grains per chunk; 0 chooses from the size of a grain's records.
  std::size_t chunkGrains = 0;
  // ORIENTATIONS.TXT too (--orientations), created after the 26 files.
  bool orientations = false;
  // The 26 classic files (false: --orientations-only, with orientations).
  bool classicFiles = true;
  // --grains: the grains are the list's, in order (every one of them), each unrotated
  // like a first grain and with no draw, their strains weighted and the report's MAGA the sum of
  // their weights. Null: the grains are drawn from the texture of settings.
  const maps::GrainList* grainList = nullptr;
  // --ties: how the fractions of tied systems are given (twinning/tie_share.h).
  twinning::TieRule ties = twinning::TieRule::Rank;
  // The `# run:` lines of ORIENTATIONS.TXT (RunRecord::lines).
  std::string runLines;
  // --seed: the seed of the stream the grains are drawn from.
  std::uint32_t seed = kernel::kDefaultDrawSeed;
};

// What a run tells beyond its files and report.
struct LoopSummary {
  // With a list and the rank rule: the grains whose fractions a tie of their forces decided.
  std::int64_t tiedGrains = 0;
};

LoopSummary run_grain_loop(const RunSettings& settings, runtime::Console& console,
                           const LoopOptions& options = {});

}  // namespace texpole
