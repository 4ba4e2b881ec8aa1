// Grains of a map: its grain points joined across every grid edge whose disorientation (cubic
// symmetry) is at most the threshold; points of another phase and points not indexed join
// nothing, so they separate grains. Grains of fewer than minPoints points are counted apart.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/quaternion.h"
#include "mapgrains/map_grid.h"
#include "mapgrains/misorientation.h"
#include "maps/point_map.h"

namespace mapgrains {

struct GrainOptions {
  double thresholdDeg = 10.0;             // a boundary where the disorientation exceeds this
  int minPoints = 5;                      // smaller grains are counted apart
  double brandonDeg = kBrandonSigma3Deg;  // a Σ3 segment within this of 60 degrees about <111>
  int threads = 1;
};

struct Grain {
  std::int64_t points = 0;
  double area = 0.0;              // points times the cell area, the map's units squared
  kernel::Quaternion mean;        // the mean of its points in the frame of its first point
  kernel::BungeAngles angles;     // of mean
  double meanDeviationDeg = 0.0;  // the mean disorientation of its points from mean
  double x = 0.0, y = 0.0;        // the centroid of its points' positions
  std::int32_t firstPoint = 0;    // its first point in file order
};

// A grid edge between points of two different grains (or small grains): a boundary segment.
struct BoundarySegment {
  std::int32_t a = 0, b = 0;  // the points
  double length = 0.0;
  bool sigma3 = false;  // the points' misorientation within brandonDeg of Σ3
};

inline constexpr std::int32_t kNotGrainPoint = -1;  // not indexed, or of another phase
inline constexpr std::int32_t kSmallGrainPoint = -2;

struct GrainMap {
  std::vector<Grain> grains;               // numbered from 1 in the order of their first points
  std::vector<std::int32_t> grainOfPoint;  // index into grains, or kNotGrainPoint, kSmallGrainPoint
  std::vector<BoundarySegment> boundaries;  // in the grid's edge order
  std::int64_t points = 0;                  // every point of the map
  std::int64_t grainPoints = 0;             // the points that count (indexed, of the phase)
  std::int64_t smallGrains = 0;
  std::int64_t smallGrainPoints = 0;
  double pointArea = 0.0;
  double boundaryLength = 0.0;  // every boundary segment, small grains' too
  double sigma3Length = 0.0;
};

// The orientations of the points as quaternions of g (kernel::bunge_matrix), on threads.
std::vector<kernel::Quaternion> point_orientations(const maps::PointMap& map, int threads);

// The grains of the map on its grid, from the points' orientations (point_orientations).
GrainMap reconstruct_grains(const maps::PointMap& map, const MapGrid& grid,
                            const std::vector<kernel::Quaternion>& orientations,
                            const GrainOptions& options);

// The area of the points that count.
inline double grain_point_area(const GrainMap& grains) {
  return static_cast<double>(grains.grainPoints) * grains.pointArea;
}

}  // namespace mapgrains
