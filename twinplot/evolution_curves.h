// The evolution picture: texevolve's EVOLUTION.TXT as lines against the equivalent strain, the
// accumulated twin volume fraction, the volume fraction of reoriented grains and the twin
// systems' share of the shear.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "canvas/picture.h"

namespace twinplot {

struct EvolutionRow {
  int line = 0;  // 1-based line of the file
  double strain = 0.0;
  double twinFraction = 0.0;
  double reoriented = 0.0;
  double twinShare = 0.0;
};

struct Evolution {
  std::string file;                // as shown in the title
  std::vector<std::string> run;    // the "# run:" lines, without their start
  std::vector<EvolutionRow> rows;  // in file order
};

// Throws runtime::PlotError naming the file and line for a file that cannot be read or a line
// that is neither a '#' line nor a row of runtime::kEvolutionColumns.
Evolution load_evolution(const std::filesystem::path& file);

// Values that are not finite (or beyond canvas::kLargestAxisValue) break their lines; the
// fractions' axis runs from 0 to 1, or as far as the values go.
canvas::Picture draw_evolution(const Evolution& evolution);

}  // namespace twinplot
