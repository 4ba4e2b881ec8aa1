// One grain of texpole's run, from its orientation to its records and its strain: the
// computation that the sequential and the threaded grain loops share. It reads only the run's
// constants and the grain's input, so grains can be computed in any order and on any thread;
// what depends on the order (the draws, the files, the strain sum) stays with the loop.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "grains/orientation_step.h"
#include "kernel/types.h"
#include "texpole/grain_list.h"
#include "texpole/orientation_file.h"
#include "texpole/run_settings.h"
#include "twinning/twin_constants.h"
#include "twinning/variant_order.h"

namespace texpole {

// The files of a run, in the order they are created: the pole figure of the grain
// ({family}-MATRIX) and of the variants ranked 1..12 ({family}-TWIN-nn), then the Euler angles of
// the grain (PHIS-MATRIX) and of the variants (PHIS-TWIN-nn), then with --orientations
// ORIENTATIONS.TXT.
inline constexpr int kPoleFile = 0;
inline constexpr int kEulerFile = 13;
inline constexpr int kOrientationFile = 26;
inline constexpr int kRecordFiles = 27;

// What the grain loop's source hands the computation for one grain: the drawn orientation of
// grain `index`, or a listed grain's d and n, unrotated, with its weights.
struct GrainInput {
  std::int64_t index = 0;  // 1 for the first grain
  grains::DrawnOrientation orientation;
  double weight = 1.0;     // of the grain's strain in the polycrystal sum
  double rowWeight = 1.0;  // the factor of the grain's weights in ORIENTATIONS.TXT
};

// Where one grain's records go: a cursor per file, each with room() characters ahead of it and
// advanced past the records written; and the grain's deformed sample axes, for the loop to add
// in grain order.
struct GrainOutput {
  std::array<char*, kRecordFiles> at{};
  kernel::AxisTriple strain{};
};

// The next grain's input, in grain order: the draws of each grain (draw_orientation) taken in
// turn, the only part of the run that uses the stream of draws; or, with a list, its grains in
// turn (listed_orientation, no draw).
class GrainInputs {
 public:
  GrainInputs(const grains::SharedSettings& settings, const GrainList* list)
      : settings_(settings), list_(list) {}
  // False once every grain of the settings has been handed out.
  bool next(GrainInput& input);

 private:
  const grains::SharedSettings& settings_;
  const GrainList* list_;
  std::int64_t handedOut_ = 0;
};

class GrainWork {
 public:
  // orientations: the grain's rows of ORIENTATIONS.TXT too.
  GrainWork(const RunSettings& settings, bool orientations);

  // The most characters one grain writes to each file.
  const std::array<std::size_t, kRecordFiles>& room() const { return room_; }

  // The grain's records and strain.
  void compute(const GrainInput& input, GrainOutput& output) const;

 private:
  const RunSettings& settings_;
  const twinning::TwinConstants& twins_;
  bool tensor_;
  // Each pole is a copy of the list's integer indices normalised once: the same for every grain.
  std::vector<kernel::Vec3> poles_;
  std::array<std::size_t, kRecordFiles> room_{};
  OrientationWeights orientationWeights_{};
};

}  // namespace texpole
