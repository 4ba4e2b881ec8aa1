// What run made a file: the `# run: key = value` lines of ORIENTATIONS.TXT, one key a line, in
// the order the keys were added, so that a file found later says how it was made. The record is
// a small table: a mode with options of its own adds its keys to it before the run.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maps/grain_list.h"
#include "texpole/run_settings.h"
#include "twinning/tie_share.h"

namespace texpole {

struct RunRecord {
  std::vector<std::pair<std::string, std::string>> entries;
  void add(std::string key, std::string value) {
    entries.emplace_back(std::move(key), std::move(value));
  }
  // "# run: key = value\n" for every entry.
  std::string lines() const;
};

// Where a run's grains came from and the options that change its predictions.
struct RunOrigin {
  const std::string* listPath = nullptr;  // --grains FILE, as given; null for a drawn texture
  const maps::GrainReadOptions* reading = nullptr;  // how the file was read (with listPath)
  bool map = false;                                 // the file was a map: its grains are points
  twinning::TieRule ties = twinning::TieRule::Rank;
  std::uint32_t seed = 0;
  std::int64_t grains = 0;  // the grains the run computes: the answer, or the list's
};

// The record of a run: version, loading (tension, compression or tensor), tensor (for a tensor
// run: s11 s12 s13 s22 s23 s33 in RD, TD, ND), texture (its name in grains/texture_names.h) and
// scatter (drawn runs; scatter for a textured one) or list, grains (the grains the run computes),
// family, variants, fractions (of the operating ranks), ties, seed (drawn runs), and after list the
// options the file was read with: rd and nd always, phase, assume-fcc, min-ci, columns,
// phase-column and radians when given (and map = yes after list for a map, whose grains are its
// points). The settings hold the tensor in the frame the grain loop takes (RD, -TD, ND).
RunRecord describe_run(const RunSettings& settings, const RunOrigin& origin);

}  // namespace texpole
