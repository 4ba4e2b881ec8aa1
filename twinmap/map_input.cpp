// A plain .ang reader (square and hexagonal grids, one phase taken by number), until the map
// readers with positions are in the tree.
#include "twinmap/map_input.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "runtime/command_line.h"

namespace twinmap {

maps::PointMap read_map(const Options& options) {
  std::ifstream in(options.map, std::ios::binary);
  if (!in) throw runtime::InputFileError{options.map + ": cannot be opened"};
  maps::PointMap map;
  map.file = options.map;
  map.phaseTaken = options.reading.phase ? std::stoi(*options.reading.phase) : 1;
  std::string line;
  long long number = 0;
  bool ang = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '#') {
      std::istringstream words(line.substr(1));
      std::string key, value;
      words >> key >> value;
      if (!key.empty() && key.back() == ':') key.pop_back();
      if (key == "Symmetry") ang = true;
      if (key == "XSTEP") map.xStep = std::stod(value);
      if (key == "YSTEP") map.yStep = std::stod(value);
      if (key == "GRID" && value == "HexGrid") map.grid = maps::GridKind::hexagonal;
      continue;
    }
    if (!ang) throw runtime::UsageError{options.map + ": not a map with positions"};
    std::istringstream fields(line);
    double v[8];
    for (double& x : v) {
      if (!(fields >> x)) {
        throw runtime::InputFileError{options.map + ":" + std::to_string(number) +
                                      ": not an .ang data line"};
      }
    }
    maps::MapPoint point;
    point.x = v[3];
    point.y = v[4];
    point.phase = static_cast<int>(v[7]);
    const double unindexed = 4.0 * 3.14159;
    const bool indexed = !(v[0] > unindexed && v[1] > unindexed && v[2] > unindexed);
    point.counts = indexed && (point.phase == map.phaseTaken || point.phase == 0) &&
                   (!options.reading.minCi || v[6] >= *options.reading.minCi);
    const double degrees = 180.0 / 3.141592653589793;
    point.angles = {v[0] * degrees, v[1] * degrees, v[2] * degrees};
    map.points.push_back(point);
  }
  if (map.points.empty()) throw runtime::InputFileError{options.map + ": no points"};
  return map;
}

}  // namespace twinmap
