// The strain-sweep picture: strainsweep's rows (scatter angle, E1, E2, E3) as three lines of
// true strain against the scatter angle.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "canvas/picture.h"
#include "texture/record_reader.h"

namespace twinplot {

struct StrainSweep {
  std::string file;                   // as shown in the title
  std::vector<texture::Record> rows;  // value[0] the angle in degrees, value[1..3] E1, E2, E3
};

// Throws runtime::PlotError for a missing file or a line that is not a record of four numbers.
StrainSweep load_strain_sweep(const std::filesystem::path& file);

// A value that is not finite leaves a gap in its line and is counted in the legend; a row
// whose angle is not finite counts for all three values.
canvas::Picture draw_strain_sweep(const StrainSweep& sweep);

}  // namespace twinplot
