// The points of a map with their positions: an .ang (square or hexagonal grid), a .ctf, or a
// column table with --xy, every data line in file order with its x, y, phase id and whether it
// counts as a grain point. The neighbours of a point are its reader's to find.
#pragma once

#include <string>
#include <vector>

#include "kernel/bunge.h"
#include "maps/grain_list.h"

namespace maps {

enum class GridKind { square, hexagonal };

struct MapPoint {
  double x = 0.0, y = 0.0;     // the position as the file writes it (its units, e.g. microns)
  int phase = 0;               // the file's phase id as written (.ang/.ctf; a table: 1)
  bool counts = false;         // indexed, of the phase taken, CI not below --min-ci: a grain point
  kernel::BungeAngles angles;  // degrees, right-handed RD TD ND frame, after --radians/--rd/--nd
};

struct PointMap {
  std::string file;  // as shown in messages
  GridKind grid = GridKind::square;
  double xStep = 0.0, yStep = 0.0;  // the grid's steps (a table: the smallest spacings of its
                                    // positions)
  std::vector<MapPoint> points;     // in file order, every data line (not-indexed and other-phase
                                    // points too)
  int phaseTaken = 0;               // the phase id whose points count
  std::string phaseName;            // its name, as the file writes it (empty for a table)
  std::vector<std::string> notes;   // the summary line and warnings, as texpole --grains prints
};

// Reads an .ang (square or hexagonal grid), a .ctf, or a column table with positions
// (options.xy: the two columns of x and y, by number from 1 or by header name). A file without
// positions (a plain list, ORIENTATIONS.TXT, a table without --xy) throws runtime::UsageError;
// every other fault as read_grains_file.
PointMap read_point_map(const std::string& path, const GrainReadOptions& options);

// The same from a source (tests, fuzzing).
PointMap read_point_map(ListSource& source, const std::string& name,
                        const GrainReadOptions& options);

// The smallest positive spacing of the values, or 0 when they hold fewer than two different
// ones.
double smallest_spacing(std::vector<double> values);

}  // namespace maps
