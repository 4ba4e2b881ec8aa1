// The points of a map with their positions, as the map readers give them. Held here until the
// readers' own header is in the tree; the fields and their meaning are the readers'.
#pragma once

#include <string>
#include <vector>

#include "kernel/bunge.h"

namespace maps {

enum class GridKind { square, hexagonal };

struct MapPoint {
  double x = 0.0, y = 0.0;     // the position as the file writes it (its units, e.g. microns)
  int phase = 0;               // the file's phase id as written (.ang/.ctf; a table: 1)
  bool counts = false;         // indexed, of the phase taken, CI not below --min-ci: a grain point
  kernel::BungeAngles angles;  // degrees, right-handed RD TD ND frame
};

struct PointMap {
  std::string file;  // as shown in messages
  GridKind grid = GridKind::square;
  double xStep = 0.0, yStep = 0.0;  // the grid's steps
  std::vector<MapPoint> points;     // in file order, every data line
  int phaseTaken = 0;
  std::string phaseName;
  std::vector<std::string> notes;
};

}  // namespace maps
