// One grain of texpole's run, from its orientation to its records and its strain: the
// computation that the grain loop hands to any thread. It reads only the run's constants and
// the grain's input, so grains can be computed in any order and on any thread; what depends on
// the order (the draws, the files, the strain sum) stays with the loop.
#pragma once

#include <cstdint>
#include <vector>

#include "grains/orientation_step.h"
#include "kernel/types.h"
#include "texpole/orientation_file.h"
#include "texpole/record_files.h"
#include "texpole/run_settings.h"
#include "twinning/ranking_stress.h"
#include "twinning/tie_share.h"
#include "twinning/twin_constants.h"
#include "twinning/variant_order.h"

namespace texpole {

// What the grain loop hands the computation for one grain: the drawn orientation of
// grain `index`, or a listed grain's d and n, unrotated, with its weights.
struct GrainInput {
  std::int64_t index = 0;  // 1 for the first grain
  grains::DrawnOrientation orientation;
  double weight = 1.0;     // of the grain's strain in the polycrystal sum (at the list's scale)
  double rowWeight = 1.0;  // the factor of the grain's weights in ORIENTATIONS.TXT
};

// What a grain's computation makes beyond the classic files.
struct WorkOptions {
  bool orientations = false;  // the grain's rows of ORIENTATIONS.TXT too
  // Share: the strain and the weights of ORIENTATIONS.TXT from the fractions shared among tied
  // systems (twinning::share_tied_fractions); the classic files keep their rank order.
  twinning::TieRule ties = twinning::TieRule::Rank;
  // With Rank: GrainOutput::tieDecides says whether sharing would change the grain's fractions.
  bool noteTies = false;
};

class GrainWork {
 public:
  GrainWork(const RunSettings& settings, const WorkOptions& options);

  // The most characters one grain writes to each file.
  const RecordRoom& room() const { return room_; }

  // The grain's records and strain.
  void compute(const GrainInput& input, GrainOutput& output) const;

 private:
  const RunSettings& settings_;
  const twinning::TwinConstants& twins_;
  bool tensor_;
  WorkOptions options_;
  // The stress tensor the variants are ranked on (the typed one, or scaled into range).
  twinning::RankingStress stress_;
  // Each pole is a copy of the list's integer indices normalised once: the same for every grain.
  std::vector<kernel::Vec3> poles_;
  RecordRoom room_{};
  OrientationWeights orientationWeights_{};
};

}  // namespace texpole
