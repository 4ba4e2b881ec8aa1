/*
 * Condenses a finished grain map and its twin families into summary figures: mean grain diameters,
 * and how the twins spread over their parents' ranked planes. Both functions add up plain totals
 * in one pass and divide at the end, skipping a division whose total is zero. Twins refer to
 * grains by index, so both arguments must describe the same map.
 */
#include "mapgrains/map_statistics.h"

#include <cmath>
#include <numbers>

namespace mapgrains {

GrainSizes grain_sizes(const GrainMap& grains) {
  GrainSizes sizes;
  double area = 0.0;
  for (const Grain& grain : grains.grains) {
    // The diameter of the circle of equal area. Areas 1 and 9 give 1.13 and 3.39: number mean
    // 2.26, area mean 3.16.
    const double diameter = 2.0 * std::sqrt(grain.area / std::numbers::pi);
    sizes.numberMean += diameter;
    sizes.areaMean += diameter * grain.area;
    area += grain.area;
  }
  if (!grains.grains.empty()) sizes.numberMean /= static_cast<double>(grains.grains.size());
  if (area > 0.0) sizes.areaMean /= area;
  return sizes;
}

TwinStatistics twin_statistics(const GrainMap& grains, const TwinFamilies& families) {
  TwinStatistics s;
  s.families = static_cast<std::int64_t>(families.parentOfFamily.size());
  double rankedArea = 0.0;
  std::int64_t ranked = 0;
  for (const Twin& twin : families.twins) {
    const double area = grains.grains[static_cast<std::size_t>(twin.grain)].area;
    ++s.twins;
    s.twinArea += area;
    // These count in the twin totals but not in the shares or mean forces.
    if (twin.plane < 0) {
      ++s.twinsOfTwins;
      continue;
    }
    const auto plane = static_cast<std::size_t>(twin.plane);
    const PlaneRanking& r = twin.parentPlanes;
    const int first = r.tiedFirst[plane], last = r.tiedLast[plane];
    // A tie splits the twin evenly: ranks 2 to 3 get 0.5 each.
    const double part = 1.0 / static_cast<double>(last - first + 1);
    for (int rank = first; rank <= last; ++rank) {
      s.numberShare[static_cast<std::size_t>(rank - 1)] += part;
      s.areaShare[static_cast<std::size_t>(rank - 1)] += part * area;
    }
    ++ranked;
    rankedArea += area;
    s.meanTwinForce += r.force[plane];
    for (std::size_t p = 0; p < 4; ++p) {
      if (r.rank[p] == 1) s.meanRankOneForce += r.force[p];
    }
  }
  const double pointArea = grain_point_area(grains);
  if (pointArea > 0.0) s.twinAreaFraction = s.twinArea / pointArea;
  for (std::size_t k = 0; k < 4; ++k) {
    if (ranked > 0) s.numberShare[k] /= static_cast<double>(ranked);
    if (rankedArea > 0.0) s.areaShare[k] /= rankedArea;
  }
  if (ranked > 0) {
    s.meanTwinForce /= static_cast<double>(ranked);
    s.meanRankOneForce /= static_cast<double>(ranked);
  }
  return s;
}

}  // namespace mapgrains
