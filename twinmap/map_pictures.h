// The pictures of twinmap: grains.png, the map in the colours of the inverse-pole-figure key of
// a sample axis with its key beside it, grain boundaries black and Σ3 boundaries red; and
// twins.png, the map with each twin in the colour of its plane's rank, beside the histogram of
// the ranks by number and by area.
#pragma once

#include <string>
#include <vector>

#include "canvas/picture.h"
#include "kernel/quaternion.h"
#include "mapgrains/grain_reconstruction.h"
#include "mapgrains/map_grid.h"
#include "mapgrains/map_statistics.h"
#include "mapgrains/twin_families.h"

namespace twinmap {

struct MapDrawing {
  const maps::PointMap* map = nullptr;
  const mapgrains::MapGrid* grid = nullptr;
  const std::vector<kernel::Quaternion>* orientations = nullptr;
  const mapgrains::GrainMap* grains = nullptr;
  const mapgrains::TwinFamilies* families = nullptr;
  double brandonDeg = 0.0;
};

// keyAxis: 1 RD, 2 TD, 3 ND.
canvas::Picture grains_picture(const MapDrawing& drawing, int keyAxis);
canvas::Picture twins_picture(const MapDrawing& drawing, const mapgrains::TwinStatistics& stats);

}  // namespace twinmap
