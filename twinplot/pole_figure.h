// The pole-figure scatter picture: the stereographic points of texpole's "NNN-MATRIX.TXT" and
// "NNN-TWIN-01.TXT".."NNN-TWIN-12.TXT" in the unit circle, RD to the right, TD up, ND centre.
// With ORIENTATIONS.TXT of the same run beside them, only the variants that carry volume are
// drawn.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/picture.h"

namespace twinplot {

struct PoleSeries {
  int rank = 0;                              // 0: the matrix; 1..12: the twin variant ranked so
  std::string file;                          // as shown in messages
  std::size_t records = 0;                   // records in the file
  std::vector<std::array<double, 2>> drawn;  // (X, Y) of the records drawn, in file order
  int skipped = 0;                           // records drawn up to that are not finite
};

struct PoleFigure {
  int family = 100;                  // 100, 110 or 111
  int variant = 0;                   // the one variant shown, or 0 for all twelve
  int grainCount = 0;                // whole grains in the records drawn up to
  bool lastGrainIncomplete = false;  // the records drawn up to end inside a grain
  std::size_t usedRecords = 0;       // the records of the shortest file: drawn up to there
  std::size_t step = 1;  // every step-th grain drawn (texture::thinning_step of all records)
  std::vector<std::string> outOfStep;  // files of unequal length: the note and each file's count
  std::vector<PoleSeries> series;      // the matrix first, then the variants by rank
  // From ORIENTATIONS.TXT beside the files: the ranks without volume, left out (empty when
  // the file is absent or of another run, then every variant is drawn).
  std::vector<int> ranksWithoutVolume;
  std::string orientationsNote;  // why ORIENTATIONS.TXT was not used, if it is there
};

// Poles per grain of a family: 6, 12 or 8.
int poles_of_family(int family);

// family 0 takes the one family whose matrix file is in dir (an empty file of another family
// is passed over); variant 0 reads all twelve twin files. Throws runtime::PlotError for a missing
// file or a line that is not a record. The files are streamed on the threads (a count of
// their lines, then one pass each), and only what is drawn is kept.
PoleFigure load_pole_figure(const std::filesystem::path& dir, int family, int variant,
                            int threads = 1);

canvas::Picture draw_pole_figure(const PoleFigure& figure);

}  // namespace twinplot
