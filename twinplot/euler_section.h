// The phi2 = 45 degree section of texpole's Euler-angle records (Phi, phi1, phi2) from
// "PHIS-MATRIX.TXT" and "PHIS-TWIN-01.TXT".."PHIS-TWIN-12.TXT" whose phi2 lies in 40..45.
// These angles are folded into 0..90 with their signs lost, which places about half of the
// grains wrongly; `section45` draws the section from ORIENTATIONS.TXT instead.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/picture.h"

namespace twinplot {

struct SectionSeries {
  int rank = 0;  // 0: the matrix; 1..12: the twin variant ranked so
  std::string file;
  std::size_t inSection = 0;                  // records in the section
  std::vector<std::array<double, 2>> points;  // (phi1, Phi) of those drawn: every step-th
  int skipped = 0;                            // records with a field that is not finite
  int outside = 0;                            // finite records with phi2 outside 40..45
};

struct EulerSection {
  int variant = 0;                    // the one variant shown, or 0 for all twelve
  std::vector<SectionSeries> series;  // the matrix first, then the variants by rank
  std::size_t step = 1;  // texture::thinning_step of the records in the section, all files
};

// The rule of the 45 section: 40 <= phi2 <= 45, closed at both ends.
bool in_section_45(double phi2);

// variant 0 reads all twelve twin files. Throws runtime::PlotError for a missing file or a line
// that is not a record. The files are streamed on the threads twice, the first time to check every
// record and count those in the section, the second to keep the records drawn.
EulerSection load_euler_section(const std::filesystem::path& dir, int variant, int threads = 1);

// Records of all the files together, drawn or not.
std::size_t record_count(const EulerSection& section);

canvas::Picture draw_euler_section(const EulerSection& section);

}  // namespace twinplot
