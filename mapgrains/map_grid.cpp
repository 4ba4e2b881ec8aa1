// The grid of a map from its points' positions. Positions are read back to whole cells by
// rounding, so the few decimals a file writes them with do not matter.
#include "mapgrains/map_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/command_line.h"

namespace mapgrains {
namespace {

// More cells than this many per point: the positions are not one grid (a table's scattered
// positions), and the table of cells would cost more than the points.
constexpr double kMostCellsPerPoint = 16.0;

std::string position_text(const maps::MapPoint& point) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.6g, %.6g)", point.x, point.y);
  return text;
}

[[noreturn]] void not_a_grid(const maps::PointMap& map, std::size_t i, const std::string& why) {
  throw runtime::InputFileError{map.file + ": point " + std::to_string(i + 1) + " at " +
                                position_text(map.points[i]) + " " + why};
}

// The whole number of steps from origin to value, or -1 when value is more than a quarter step
// off. A step of 0 (a single row or column) takes every value at the origin.
long long steps_from(double value, double origin, double step) {
  const double offset = value - origin;
  if (!(step > 0.0)) return offset == 0.0 ? 0 : -1;
  const double steps = offset / step;
  const double whole = std::round(steps);
  if (!(std::fabs(steps - whole) <= 0.25) || whole > 1e12) return -1;
  return static_cast<long long>(whole);
}

}  // namespace

MapGrid map_grid(const maps::PointMap& map) {
  MapGrid grid;
  const bool hexagonal = map.grid == maps::GridKind::hexagonal;
  if (hexagonal) {
    const double side = map.xStep / std::sqrt(3.0);
    grid.edgeLength[0] = side;
    grid.edgeLength[1] = side;
  } else {
    grid.edgeLength[0] = map.yStep;
    grid.edgeLength[1] = map.xStep;
  }
  grid.pointArea = map.xStep * map.yStep;
  const std::size_t count = map.points.size();
  if (count == 0) return grid;

  double xMin = map.points[0].x, yMin = map.points[0].y;
  for (const maps::MapPoint& point : map.points) {
    xMin = std::min(xMin, point.x);
    yMin = std::min(yMin, point.y);
  }
  // A hexagonal grid's columns are counted in half steps: same-row neighbours are two apart.
  const double columnStep = hexagonal ? map.xStep / 2.0 : map.xStep;
  std::vector<long long> row(count), column(count);
  long long rows = 0, columns = 0;
  for (std::size_t i = 0; i < count; ++i) {
    row[i] = steps_from(map.points[i].y, yMin, map.yStep);
    column[i] = steps_from(map.points[i].x, xMin, columnStep);
    if (row[i] < 0 || column[i] < 0) not_a_grid(map, i, "is not on the grid of the map's steps");
    rows = std::max(rows, row[i] + 1);
    columns = std::max(columns, column[i] + 1);
  }
  const double cells = static_cast<double>(rows) * static_cast<double>(columns);
  if (cells > kMostCellsPerPoint * static_cast<double>(count) + 4096.0) {
    throw runtime::InputFileError{map.file + ": the positions of its " + std::to_string(count) +
                                  " points spread over " + std::to_string(rows) + " rows and " +
                                  std::to_string(columns) +
                                  " columns of its steps: they are not one grid"};
  }
  grid.cell.assign(static_cast<std::size_t>(rows * columns), -1);
  std::vector<std::int32_t>& cell = grid.cell;
  grid.rows = rows;
  grid.columns = columns;
  grid.xMin = xMin;
  grid.yMin = yMin;
  grid.columnStep = columnStep;
  grid.rowStep = map.yStep;
  grid.hexagonal = hexagonal;
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t& at = cell[static_cast<std::size_t>(row[i] * columns + column[i])];
    if (at >= 0) {
      not_a_grid(map, i,
                 "is on the cell of point " + std::to_string(at + 1) + " " +
                     position_text(map.points[static_cast<std::size_t>(at)]));
    }
    at = static_cast<std::int32_t>(i);
  }

  const auto point_at = [&](long long r, long long c) -> std::int32_t {
    if (r < 0 || r >= rows || c < 0 || c >= columns) return -1;
    return cell[static_cast<std::size_t>(r * columns + c)];
  };
  grid.edges.reserve(count * (hexagonal ? 3 : 2));
  for (long long r = 0; r < rows; ++r) {
    for (long long c = 0; c < columns; ++c) {
      const std::int32_t a = point_at(r, c);
      if (a < 0) continue;
      const auto add = [&](std::int32_t b, std::uint8_t kind) {
        if (b >= 0) grid.edges.push_back(GridEdge{a, b, kind});
      };
      if (hexagonal) {
        add(point_at(r, c + 2), 0);
        add(point_at(r + 1, c - 1), 1);
        add(point_at(r + 1, c + 1), 1);
      } else {
        add(point_at(r, c + 1), 0);
        add(point_at(r + 1, c), 1);
      }
    }
  }
  return grid;
}

}  // namespace mapgrains

namespace mapgrains {

std::int32_t point_near(const MapGrid& grid, const maps::PointMap& map, double x, double y) {
  const auto nearest_index = [](double offset, double step) {
    return step > 0.0 ? static_cast<long long>(std::floor(offset / step + 0.5)) : 0;
  };
  const long long r0 = nearest_index(y - grid.yMin, grid.rowStep);
  const long long c0 = nearest_index(x - grid.xMin, grid.columnStep);
  const auto at = [&](long long r, long long c) -> std::int32_t {
    if (r < 0 || r >= grid.rows || c < 0 || c >= grid.columns) return -1;
    return grid.cell[static_cast<std::size_t>(r * grid.columns + c)];
  };
  if (!grid.hexagonal) return at(r0, c0);
  std::int32_t best = -1;
  double bestDistance = 0.0;
  for (long long r = r0 - 1; r <= r0 + 1; ++r) {
    for (long long c = c0 - 2; c <= c0 + 2; ++c) {
      const std::int32_t i = at(r, c);
      if (i < 0) continue;
      const maps::MapPoint& p = map.points[static_cast<std::size_t>(i)];
      const double distance = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
      if (best < 0 || distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
  }
  const double circumradius = 2.0 * grid.columnStep / std::sqrt(3.0);
  return best >= 0 && bestDistance <= circumradius * circumradius ? best : -1;
}

}  // namespace mapgrains
