// The phi2 = 45 degree section from ORIENTATIONS.TXT: each orientation reduced by cubic
// crystal and orthorhombic sample symmetry into 0..90 for all three Bunge angles, kept where
// a copy has phi2 within 45 +- 5 degrees, drawn as a point whose area follows its volume.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas/picture.h"
#include "texture/orientations.h"
#include "texture/texture_part.h"

namespace twinplot {

// 5 degrees each side: a slab of 10 degrees holds a ninth of the copies, enough points for a
// run of 1000 grains, and smears a component by no more than the scatter texpole gives it.
inline constexpr double kSectionHalfWindowDeg = 5.0;

struct SectionPoint {
  double phi1 = 0.0, Phi = 0.0;
  int variant = 0;
  double weight = 0.0;  // as the choice counts it
};

struct OrientationSection {
  std::string file;
  int grainCount = 0;
  texture::TexturePart choice;
  std::size_t pointCount = 0;        // copies with |phi2 - 45| <= the half window
  double heaviest = 0.0;             // the largest weight of them
  std::size_t step = 1;              // texture::thinning_step(pointCount): every step-th is drawn
  std::vector<SectionPoint> points;  // the copies drawn: copy 0, step, 2 step, ... in file order
  std::size_t orientations = 0;      // rows counted (weight above 0)
  int skipped = 0;                   // rows of the file with angles that are not finite
};

// The copies of one orientation in the section: (phi1, Phi).
std::vector<std::array<double, 2>> section_45_copies(const kernel::Mat3& g);

// From rows in memory. Throws runtime::PlotError when no row counts.
OrientationSection build_orientation_section(const texture::Orientations& orientations,
                                             const texture::TexturePart& choice);

// From ORIENTATIONS.TXT, streamed on the threads: one pass when the copies stay within the
// marker cap, else two (the first counts them by piece of the file, the second parses only the
// pieces that hold a copy drawn). Rows that do not count are not reduced.
OrientationSection stream_orientation_section(const std::filesystem::path& file,
                                              const texture::TexturePart& choice, int threads);

canvas::Picture draw_orientation_section(const OrientationSection& section);

}  // namespace twinplot
