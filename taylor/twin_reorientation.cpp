// The candidates are the grains above A1 (the least the threshold can be), sorted once by their
// fraction: the threshold only rises as grains are turned, so the first candidate below it ends
// the step.
#include "taylor/twin_reorientation.h"

#include <algorithm>

#include "kernel/algebra.h"
#include "taylor/shear_systems.h"

namespace taylor {

int predominant_twin_system(const GrainState& grain) {
  int best = 0;
  for (int k = 1; k < kTwinSystemCount; ++k) {
    // Strict comparison is what leaves a tie with the earlier index; a grain whose fractions are
    // all zero therefore gives system 1.
    if (grain.twinFractions[k] > grain.twinFractions[best]) best = k;
  }
  return best + 1;
}

kernel::Mat3 twin_orientation(const kernel::Mat3& g, int system) {
  const kernel::Vec3& h = shear_systems().twin[system - 1].normal;
  kernel::Mat3 turn;
  for (int i = 0; i < 3; ++i) {
    // This needs h of unit length: for h = (1, 1, 1)/sqrt 3 the diagonal is 2/3 - 1 = -1/3 and the
    // rest 2/3. It multiplies g from the left because g ends in crystal components, the axes of h.
    for (int j = 0; j < 3; ++j) turn.a[3 * i + j] = 2.0 * h.v[i] * h.v[j] - (i == j ? 1.0 : 0.0);
  }
  return kernel::matrix_matrix(turn, g);
}

std::vector<std::size_t> reorient_grains(std::span<GrainState> grains,
                                         std::span<const double> weights,
                                         const ReorientationRule& rule, TwinVolumes& volumes) {
  std::vector<std::size_t> turned;
  if (!(volumes.reoriented < volumes.accumulated)) return turned;
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < grains.size(); ++i) {
    if (!grains[i].reoriented && grains[i].twinTotal > rule.a1) candidates.push_back(i);
  }
  // The index as second key makes the order total, so std::sort, which is not stable, still gives
  // one result.
  std::sort(candidates.begin(), candidates.end(), [&grains](std::size_t a, std::size_t b) {
    if (grains[a].twinTotal != grains[b].twinTotal)
      return grains[a].twinTotal > grains[b].twinTotal;
    return a < b;
  });
  for (std::size_t i : candidates) {
    // Tested again for each grain, since the last turn may have carried the reoriented volume past
    // the accumulated one, by less than that grain's weight.
    if (!(volumes.reoriented < volumes.accumulated)) break;
    // With a1 = a2 = 0.25 and volumes 0.1 of 0.4 the threshold is 0.25 + 0.25 x 0.25 = 0.3125.
    const double threshold = rule.a1 + rule.a2 * volumes.reoriented / volumes.accumulated;
    GrainState& grain = grains[i];
    if (!(grain.twinTotal > threshold)) break;
    const int system = predominant_twin_system(grain);
    grain.g = twin_orientation(grain.g, system);
    grain.reoriented = true;
    grain.twinSystem = static_cast<std::uint8_t>(system);
    // The stress was found in the crystal axes before the turn, so it no longer fits g.
    grain.hasStress = false;
    volumes.reoriented += weights[i];
    turned.push_back(i);
  }
  return turned;
}

}  // namespace taylor
