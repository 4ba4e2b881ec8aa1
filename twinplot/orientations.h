// Reading texpole's ORIENTATIONS.TXT: per grain a row for the grain (variant 0) and one per
// ranked twin variant, with the volume fraction (weight) and the Bunge Euler angles of each
// orientation in the right-handed sample frame RD = x, TD = y, ND = z.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/types.h"

namespace twinplot {

struct OrientationRow {
  int grain = 0;
  int variant = 0;  // 0 the grain itself, n the twin variant ranked n
  double weight = 0.0;
  kernel::BungeAngles angles;  // degrees; g = kernel::bunge_matrix(angles)
};

struct Orientations {
  std::string file;  // as shown in messages and pictures
  std::vector<OrientationRow> rows;
  int grainCount = 0;  // rows of variant 0
  int skipped = 0;     // rows whose angles or weight are not finite
};

// Throws PlotError naming the file and line for a line that is not a row of the eight
// columns (grain variant system force weight phi1 Phi phi2); lines starting with '#' are
// the header.
Orientations read_orientations(const std::filesystem::path& file);

// Which rows a picture takes.
struct RowChoice {
  enum class Part { weighted, matrix, twins, variant };
  Part part = Part::weighted;
  int variant = 0;  // for Part::variant

  // The weight the row counts with: its volume fraction for the weighted default, 1 or 0
  // for the parts (unweighted counts).
  double weight_of(const OrientationRow& row) const;
  // "after twinning (weighted by volume)", "matrix only", ...
  std::string description() const;
};

// Variant n (1..12) carries volume in some grain: index n-1.
std::vector<bool> variants_with_volume(const Orientations& orientations);

}  // namespace twinplot
