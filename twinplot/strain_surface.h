// The strain-surface picture: axisprobe's "ALL-DIRECTION.TXT" records |eps| * v (crystal
// axes) as an upper-hemisphere stereographic map of the directions v, coloured by |eps|.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "canvas/picture.h"

namespace twinplot {

struct SurfacePoint {
  double x = 0.0;          // stereographic point of the direction, [100] to the right
  double y = 0.0;          // [010] up
  double magnitude = 0.0;  // |eps|, the length of the record
};

struct StrainSurface {
  std::string file;  // as shown in the title
  std::vector<SurfacePoint> points;
  int skipped = 0;  // records that are not finite
  int zero = 0;     // records of length 0, which carry no direction
};

// The upper-hemisphere point of the direction of (a, b, c): a direction and its opposite are
// one loading axis, so a lower-hemisphere direction is drawn as its opposite. Returns false
// for the zero vector.
bool project_upper_hemisphere(double a, double b, double c, double& x, double& y);

// Throws runtime::PlotError for a missing file or a line that is not a record of three numbers.
StrainSurface load_strain_surface(const std::filesystem::path& file);

canvas::Picture draw_strain_surface(const StrainSurface& surface);

}  // namespace twinplot
