// The map a command reads, by the reading options of its command line.
#pragma once

#include "maps/point_map.h"
#include "twinmap/command_line.h"

namespace twinmap {

maps::PointMap read_map(const Options& options);

}  // namespace twinmap
