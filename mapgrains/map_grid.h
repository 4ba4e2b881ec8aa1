// The neighbours of a map's points on its grid: the four edge neighbours of a square grid, the
// six of a hexagonal one, each pair once, with the length of the cell edge the two points share.
#pragma once

#include <cstdint>
#include <vector>

#include "maps/point_map.h"

namespace mapgrains {

// Two neighbouring points (indices into PointMap::points, a < b in the grid's forward order)
// and which cell edge they share: kind 0 a step along x, kind 1 a step to the next row.
struct GridEdge {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::uint8_t kind = 0;
};

struct MapGrid {
  std::vector<GridEdge> edges;        // by the first point's row, then its column
  double edgeLength[2] = {0.0, 0.0};  // the shared edge of kind 0 and 1, in the map's units
  double pointArea = 0.0;             // the area of one point's cell, in the map's units squared
  // The cells, row by row: the point on each (an index into PointMap::points), or -1. A
  // hexagonal grid's columns are half steps, so every second cell of a row is empty.
  std::vector<std::int32_t> cell;
  long long rows = 0, columns = 0;
  double xMin = 0.0, yMin = 0.0;  // the position of cell (0, 0)
  double columnStep = 0.0;        // of the cells' columns: xStep, or xStep / 2 when hexagonal
  double rowStep = 0.0;           // yStep
  bool hexagonal = false;
};

// The grid of the points' positions. A square grid's row is round((y - ymin) / yStep), its column
// round((x - xmin) / xStep); a hexagonal grid's rows are yStep = xStep sqrt(3)/2 apart and its
// columns counted in half steps, so rows shifted by half a step either way are both found. A
// position more than a quarter step off the grid, or two points on one cell, throws
// runtime::InputFileError naming the file and the points.
MapGrid map_grid(const maps::PointMap& map);

// The point whose cell holds position (x, y), or -1 (a hole, or off the map): on a square grid
// the point of the nearest cell; on a hexagonal one the nearest point of the cells about it, if
// within the hexagon's circumradius xStep / sqrt(3).
std::int32_t point_near(const MapGrid& grid, const maps::PointMap& map, double x, double y);

}  // namespace mapgrains
