// A map as an image: each pixel the point whose cell holds the pixel's centre, the map's y
// downwards as the file's rows run, pixels square in the map's units.
#pragma once

#include <cstdint>
#include <vector>

#include "mapgrains/map_grid.h"

namespace twinmap {

struct MapImage {
  int width = 0, height = 0;
  double x0 = 0.0, y0 = 0.0;               // the map position of the top left corner
  double pixel = 1.0;                      // the map's units per pixel
  std::vector<std::int32_t> pointOfPixel;  // row by row from the top; -1 for none
};

// As large as fits width x height pixels (at most 16 pixels a cell).
MapImage map_image(const mapgrains::MapGrid& grid, const maps::PointMap& map, int width,
                   int height);

// The pixels whose right or lower neighbour is another point: the boundary's pixels, with that
// neighbour (-1 where none).
struct PixelNeighbour {
  std::int32_t right = -1, below = -1;
};
std::vector<PixelNeighbour> pixel_neighbours(const MapImage& image);

}  // namespace twinmap
