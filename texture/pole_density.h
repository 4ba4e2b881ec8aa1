// The pole-figure density of a set of orientations: every orientation's poles of a family,
// p and -p alike, smoothed on the sphere with a von Mises-Fisher kernel and normalised so
// that a uniform distribution is 1 MRD (multiple of a random distribution) everywhere. The
// density is known on a regular grid of the upper hemisphere in polar angle from ND and
// azimuth from RD towards TD.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "texture/density_kernel.h"
#include "texture/orientations.h"
#include "texture/texture_input.h"
#include "texture/texture_part.h"

namespace texture {

// 7.5 degrees: about two thirds of the statistical noise of 5 degrees (the rms deviation from
// 1 MRD of the {111} poles of 1000 random grains: 10.2 % against 15.1 %), while the ideal
// components of texpole's usual 10 to 15 degree scatter stay as sharp as their scatter makes
// them. The half-width is a half width at half maximum.
inline constexpr double kDefaultHalfwidthDeg = 7.5;
inline constexpr double kSmallestHalfwidthDeg = 2.0;
inline constexpr double kLargestHalfwidthDeg = 20.0;

struct DensityGrid {
  static constexpr double kStepDeg = 1.0;
  static constexpr int kPolarCount = 91;     // 0, 1, ..., 90 degrees from ND
  static constexpr int kAzimuthCount = 360;  // 0, 1, ..., 359 degrees from RD towards TD

  std::vector<double> mrd = std::vector<double>(kPolarCount * kAzimuthCount, 0.0);
  double totalWeight = 0.0;      // of the orientations counted (infinite if past a double)
  std::size_t orientations = 0;  // rows that counted with a weight above 0
  std::size_t grains = 0;        // grains in the file

  double at(int polar, int azimuth) const {
    return mrd[static_cast<std::size_t>(polar) * kAzimuthCount + static_cast<std::size_t>(azimuth)];
  }
  double maximum() const;
  double minimum() const;
  // Bilinear between the grid points; polar in 0..90, any azimuth.
  double interpolate(double polarDeg, double azimuthDeg) const;
};

// The pole density's kernel is cut where it falls below this fraction of its peak: the tail
// left out then holds less than 1e-7 of each pole's weight. Historical name: kKernelCut of
// pole_density.cpp.
inline constexpr double kPoleDensityKernelCut = 1e-7;

// The family's poles (100, 110 or 111) of the rows of the input (a run's ORIENTATIONS.TXT, a
// measured texture) that the choice
// takes, each with the weight the choice gives it, shared bilinearly among the four cells
// about it: one streaming pass on the threads, the same sums for every number of them. The
// cells lie 1/subdivisions degree apart in polar angle and azimuth.
struct PoleCells {
  std::string file;              // as shown in messages
  std::size_t axes = 0;          // distinct axes of the family
  int subdivisions = 1;          // cells per degree
  std::vector<double> cells;     // ring by ring from ND, each from RD towards TD
  double scaledWeight = 0.0;     // of the rows counted, times 2^exponent
  int exponent = 0;              // the scale of the cells and scaledWeight
  std::size_t orientations = 0;  // rows that counted with a weight above 0
  std::size_t grains = 0;        // grains in the file

  int rings() const { return 90 * subdivisions + 1; }
  int around() const { return 360 * subdivisions; }
};

// The cells per degree that keep the smoothed cells within 0.5 % of the grid's maximum of the
// exact kernel sum at the half-width: the error of the bilinear sharing goes as the square of
// the cell over the half-width, and one cell per degree holds it to 0.32 % at 10 degrees (a
// single pole, its worst case), so cells of at most a tenth of the half-width.
int cell_subdivisions(double halfwidthDeg);

PoleCells count_poles(const TextureInput& input, int family, const TexturePart& choice, int threads,
                      int subdivisions = 1);

// The density of the counted poles, its rings of grid points smoothed on `threads` threads (the
// same grid for every number). Throws runtime::PlotError when no row counts.
DensityGrid pole_density(const PoleCells& counted, double halfwidthDeg, const TexturePart& choice,
                         int threads = 1);

// The grid as text: '#' header lines, then per grid point the polar angle from ND, the
// azimuth from RD towards TD (degrees) and the density in MRD.
std::string density_data_text(const DensityGrid& grid, int family, double halfwidthDeg,
                              const TexturePart& part, const std::string& file);

}  // namespace texture
