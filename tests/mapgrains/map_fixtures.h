// Small maps built in memory: a grid of points at given orientations.
#pragma once

#include <cmath>
#include <functional>
#include <numbers>

#include "kernel/bunge.h"
#include "kernel/quaternion.h"
#include "maps/point_map.h"

namespace mapfixtures {

// The Bunge angles of a quaternion of g.
inline kernel::BungeAngles angles_of(const kernel::Quaternion& q) {
  return kernel::bunge_angles(kernel::matrix_of_quaternion(q));
}

inline kernel::Quaternion rotation_deg(double angle, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  const double half = angle * std::numbers::pi / 360.0;
  const double s = std::sin(half) / length;
  return {std::cos(half), x * s, y * s, z * s};
}

// A map of columns x rows points, step 1 (a hexagonal grid: odd rows shifted by half a step,
// rows sqrt(3)/2 apart). orientation(column, row) gives each point's quaternion; a point whose
// quaternion has w > 1 is not indexed.
inline maps::PointMap grid_map(int columns, int rows, maps::GridKind grid,
                               const std::function<kernel::Quaternion(int, int)>& orientation) {
  maps::PointMap map;
  map.file = "fixture.ang";
  map.grid = grid;
  const bool hexagonal = grid == maps::GridKind::hexagonal;
  map.xStep = 1.0;
  map.yStep = hexagonal ? std::sqrt(3.0) / 2.0 : 1.0;
  map.phaseTaken = 1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      maps::MapPoint point;
      point.x = c + (hexagonal && r % 2 == 1 ? 0.5 : 0.0);
      point.y = r * map.yStep;
      point.phase = 1;
      const kernel::Quaternion q = orientation(c, r);
      point.counts = q.w <= 1.0;
      point.angles = point.counts ? angles_of(q) : kernel::BungeAngles{};
      map.points.push_back(point);
    }
  }
  return map;
}

inline constexpr kernel::Quaternion kNotIndexed{2.0, 0.0, 0.0, 0.0};

}  // namespace mapfixtures
