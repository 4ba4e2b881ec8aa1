/*
 * Turns a map of measured points into an image of point numbers and finds the pixels where two
 * points meet. map_image picks the pixel size and asks the grid for the point at each pixel's
 * centre; pixel_neighbours then compares those numbers alone, without the map. An empty map gives
 * an image of no pixels, and from it an empty list of neighbours.
 */
#include "twinmap/map_image.h"

#include <algorithm>
#include <cmath>

namespace twinmap {

MapImage map_image(const mapgrains::MapGrid& grid, const maps::PointMap& map, int width,
                   int height) {
  MapImage image;
  if (map.points.empty()) return image;
  double xMin = map.points[0].x, xMax = xMin, yMin = map.points[0].y, yMax = yMin;
  for (const maps::MapPoint& p : map.points) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  // The cells reach half a step beyond the outer points.
  const double xStep = map.xStep > 0.0 ? map.xStep : 1.0;
  const double yStep = map.yStep > 0.0 ? map.yStep : xStep;
  image.x0 = xMin - xStep / 2.0;
  image.y0 = yMin - yStep / 2.0;
  const double spanX = xMax - xMin + xStep, spanY = yMax - yMin + yStep;
  // The largest of the three satisfies every limit. A map of 100 x 50 at step 1 in 760 x 600
  // pixels gives 0.132, 0.083 and 0.063, so the width decides and the image has about 380 rows.
  image.pixel = std::max({spanX / width, spanY / height, std::min(xStep, yStep) / 16.0});
  image.width = std::max(1, static_cast<int>(std::floor(spanX / image.pixel)));
  image.height = std::max(1, static_cast<int>(std::floor(spanY / image.pixel)));
  image.pointOfPixel.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int r = 0; r < image.height; ++r) {
    const double y = image.y0 + (r + 0.5) * image.pixel;
    for (int c = 0; c < image.width; ++c) {
      const double x = image.x0 + (c + 0.5) * image.pixel;
      image.pointOfPixel[static_cast<std::size_t>(r) * image.width + c] =
          mapgrains::point_near(grid, map, x, y);
    }
  }
  return image;
}

std::vector<PixelNeighbour> pixel_neighbours(const MapImage& image) {
  std::vector<PixelNeighbour> next(image.pointOfPixel.size());
  for (int r = 0; r < image.height; ++r) {
    for (int c = 0; c < image.width; ++c) {
      const std::size_t i = static_cast<std::size_t>(r) * image.width + c;
      const std::int32_t p = image.pointOfPixel[i];
      // Looking right and down meets each pair of pixels once.
      if (c + 1 < image.width && image.pointOfPixel[i + 1] != p)
        next[i].right = image.pointOfPixel[i + 1];
      if (r + 1 < image.height && image.pointOfPixel[i + image.width] != p) {
        next[i].below = image.pointOfPixel[i + image.width];
      }
    }
  }
  return next;
}

}  // namespace twinmap
