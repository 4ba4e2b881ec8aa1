// The pole-figure picture: the stereographic points of texpole's "NNN-MATRIX.TXT" and
// "NNN-TWIN-01.TXT".."NNN-TWIN-12.TXT" in the unit circle, RD to the right, TD up, ND centre.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace twinplot {

struct PoleSeries {
  int rank = 0;                               // 0: the matrix; 1..12: the twin variant ranked so
  std::string file;                           // as shown in messages
  std::vector<std::array<double, 2>> points;  // finite (X, Y) records, in file order
  int skipped = 0;                            // records that are not finite
};

struct PoleFigure {
  int family = 100;  // 100, 110 or 111
  int variant = 0;   // the one variant shown, or 0 for all twelve
  int grain_count = 0;
  bool last_grain_incomplete = false;  // the matrix file ends inside a grain
  std::vector<PoleSeries> series;      // the matrix first, then the variants by rank
};

// Poles per grain of a family: 6, 12 or 8.
int poles_of_family(int family);

// family 0 takes the one family whose matrix file is in dir; variant 0 reads all twelve
// twin files. Throws PlotError for a missing file or a line that is not a record.
PoleFigure load_pole_figure(const std::filesystem::path& dir, int family, int variant);

std::string draw_pole_figure(const PoleFigure& figure);

}  // namespace twinplot
