// The grid's edges against every pair of points at one step's distance, found by brute force,
// on square and hexagonal maps with holes, rows shifted either way and written positions rounded;
// and the positions that are no grid.
#include "mapgrains/map_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "map_fixtures.h"
#include "runtime/command_line.h"

namespace {

using maps::GridKind;

// Each pair is stored with the lower index first, since j starts at i + 1. The edge test must
// order its pairs the same way for the two sets to compare equal.
std::set<std::pair<int, int>> brute_force_neighbours(const maps::PointMap& map) {
  std::set<std::pair<int, int>> pairs;
  const bool hexagonal = map.grid == GridKind::hexagonal;
  for (std::size_t i = 0; i < map.points.size(); ++i) {
    for (std::size_t j = i + 1; j < map.points.size(); ++j) {
      const double dx = std::fabs(map.points[i].x - map.points[j].x);
      const double dy = std::fabs(map.points[i].y - map.points[j].y);
      // All six neighbours of a hexagonal point lie xStep away: a point in the next row is at
      // hypot(0.5, 0.866) = 1 for step 1. On a rectangular grid the steps may differ, so one
      // coordinate must match and the other differ by its own step, which leaves out diagonals.
      // The 1e-3 tolerance absorbs the rounding of positions to 3 decimals.
      const bool near = hexagonal ? std::fabs(std::hypot(dx, dy) - map.xStep) < 1e-3
                                  : (dy < 1e-3 && std::fabs(dx - map.xStep) < 1e-3) ||
                                        (dx < 1e-3 && std::fabs(dy - map.yStep) < 1e-3);
      if (near) pairs.insert({static_cast<int>(i), static_cast<int>(j)});
    }
  }
  return pairs;
}

maps::PointMap holed_map(GridKind grid, double xStep, double yStep, bool evenRowsShifted) {
  maps::PointMap map =
      mapfixtures::grid_map(9, 7, grid, [](int, int) { return kernel::Quaternion{}; });
  // The steps stay exact while the positions below are rounded, so the two disagree slightly: with
  // yStep 0.173205, row 3 is written as 0.52, not 0.519615.
  map.xStep = xStep;
  map.yStep = yStep;
  maps::PointMap holed = map;
  holed.points.clear();
  for (std::size_t i = 0; i < map.points.size(); ++i) {
    // Drops indices 4, 15, 26, 37, 48 and 59 and leaves 57 points. Later points move down in the
    // vector, so an index in the result is no longer row * 9 + column.
    if (i % 11 == 4) continue;  // holes
    maps::MapPoint p = map.points[i];
    const int row = static_cast<int>(i / 9), column = static_cast<int>(i % 9);
    // Row 0 is shifted when evenRowsShifted is true, row 1 when it is false.
    const bool shifted = grid == GridKind::hexagonal && (row % 2 == 1) != evenRowsShifted;
    // Positions as a file writes them: 3 decimals.
    p.x = std::round((column * xStep + (shifted ? xStep / 2.0 : 0.0)) * 1000.0) / 1000.0;
    p.y = std::round(row * yStep * 1000.0) / 1000.0;
    holed.points.push_back(p);
  }
  return holed;
}

TEST(MapGrid, EdgesAreThePairsOneStepApart) {
  struct Case {
    GridKind grid;
    double xStep, yStep;
    bool evenRowsShifted;
  };
  const Case cases[] = {{GridKind::square, 1.0, 1.0, false},
                        {GridKind::square, 2.5, 0.5, false},
                        {GridKind::hexagonal, 1.0, std::sqrt(3.0) / 2.0, false},
                        {GridKind::hexagonal, 0.2, 0.2 * std::sqrt(3.0) / 2.0, true}};
  for (const Case& c : cases) {
    const maps::PointMap map = holed_map(c.grid, c.xStep, c.yStep, c.evenRowsShifted);
    const mapgrains::MapGrid grid = mapgrains::map_grid(map);
    std::set<std::pair<int, int>> found;
    for (const mapgrains::GridEdge& e : grid.edges) {
      // A failed insert means the same edge was listed twice, in either direction; the set alone
      // would hide that.
      EXPECT_TRUE(found.insert({std::min(e.a, e.b), std::max(e.a, e.b)}).second);
    }
    EXPECT_EQ(found, brute_force_neighbours(map)) << c.xStep;
    // A position inside a point's cell gives that point; a hole's position none.
    std::mt19937 engine(1);
    std::uniform_real_distribution<double> u(-0.45, 0.45);
    const bool hexagonal = c.grid == GridKind::hexagonal;
    for (std::size_t i = 0; i < map.points.size(); ++i) {
      // Within the inscribed circle of a hexagon (radius xStep / 2), or of the square cell.
      const double a = u(engine) * 7.0, r = std::fabs(u(engine));
      // The angle a spans +-3.15 radians, just over a full turn, and r stays below 0.45, inside
      // the inscribed radius of 0.5. Both offsets scale by xStep here because the region is a
      // circle.
      const double dx = hexagonal ? r * std::cos(a) * c.xStep : u(engine) * c.xStep;
      const double dy = hexagonal ? r * std::sin(a) * c.xStep : u(engine) * c.yStep;
      EXPECT_EQ(mapgrains::point_near(grid, map, map.points[i].x + dx, map.points[i].y + dy),
                static_cast<int>(i));
    }
    if (!hexagonal) {
      // Index 4, row 0 and column 4, was dropped. With even rows shifted, this position would
      // instead fall on the border between two cells.
      EXPECT_EQ(mapgrains::point_near(grid, map, 4 * c.xStep, 0.0), -1);  // a hole
    }
    EXPECT_EQ(mapgrains::point_near(grid, map, -2 * c.xStep, 0.0), -1);
    EXPECT_NEAR(grid.pointArea, c.xStep * c.yStep, 1e-12);
    // A hexagonal cell's sides are its spacing / sqrt(3); a square cell's are the steps.
    const double hexSide = c.xStep / std::sqrt(3.0);
    // Square neighbours along x share a side that runs along y, hence yStep for the first length.
    EXPECT_NEAR(grid.edgeLength[0], c.grid == GridKind::hexagonal ? hexSide : c.yStep, 1e-12);
    EXPECT_NEAR(grid.edgeLength[1], c.grid == GridKind::hexagonal ? hexSide : c.xStep, 1e-12);
  }
}

TEST(MapGrid, PositionsThatAreNoGridNameTheFileAndThePoints) {
  struct Case {
    double x, y;
    const char* message;
  };
  // The 9 x 7 map has 63 points, so the added one is point 64, counted from 1. Position (3, 2) is
  // index 2 * 9 + 3 = 21, hence point 22; x = 1e6 makes columns 0 to 1000000.
  const Case cases[] = {
      {2.4, 1.0, "fixture.ang: point 64 at (2.4, 1) is not on the grid of the map's steps"},
      {3.0, 2.0, "fixture.ang: point 64 at (3, 2) is on the cell of point 22 (3, 2)"},
      {1e6, 1.0,
       "fixture.ang: the positions of its 64 points spread over 7 rows and 1000001 "
       "columns of its steps: they are not one grid"},
  };
  for (const Case& c : cases) {
    maps::PointMap map = mapfixtures::grid_map(9, 7, GridKind::square,
                                               [](int, int) { return kernel::Quaternion{}; });
    // Copying an existing point keeps its other fields valid, so only the position can cause the
    // error.
    maps::MapPoint extra = map.points[0];
    extra.x = c.x;
    extra.y = c.y;
    map.points.push_back(extra);
    try {
      (void)mapgrains::map_grid(map);
      ADD_FAILURE() << c.message;
    } catch (const runtime::InputFileError& error) {
      EXPECT_EQ(error.message(), c.message);
    }
  }
}

}  // namespace
