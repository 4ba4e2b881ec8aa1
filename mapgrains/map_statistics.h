// The numbers a run reports of a map's grains and twins.
#pragma once

#include <array>
#include <cstdint>

#include "mapgrains/grain_reconstruction.h"
#include "mapgrains/twin_families.h"

namespace mapgrains {

// Grain size as the equivalent circle diameter 2 sqrt(area / pi), in the map's units: the mean
// over the grains, and the mean weighted by their areas. Small grains are left out.
struct GrainSizes {
  double numberMean = 0.0;
  double areaMean = 0.0;
};
GrainSizes grain_sizes(const GrainMap& grains);

struct TwinStatistics {
  std::int64_t twins = 0;         // every twin, twins of twins too
  std::int64_t twinsOfTwins = 0;  // not Σ3 to their parent: no plane, no rank
  std::int64_t families = 0;
  double twinArea = 0.0;          // every twin's
  double twinAreaFraction = 0.0;  // of the area of the points that count
  // The ranked twins (twins - twinsOfTwins) on the planes of rank 1..4, as shares of their
  // number and of their area. A twin on a plane tied with others counts to each of the tie's
  // ranks in equal parts.
  std::array<double, 4> numberShare{};
  std::array<double, 4> areaShare{};
  // The mean driving force of the ranked twins' planes, and of their parents' rank-1 planes.
  double meanTwinForce = 0.0;
  double meanRankOneForce = 0.0;
};
TwinStatistics twin_statistics(const GrainMap& grains, const TwinFamilies& families);

}  // namespace mapgrains
