/*
 * Reads the map named on the command line, by its reading options.
 */
#include "twinmap/map_input.h"

namespace twinmap {

maps::PointMap read_map(const Options& options) {
  return maps::read_point_map(options.map, options.reading);
}

}  // namespace twinmap
