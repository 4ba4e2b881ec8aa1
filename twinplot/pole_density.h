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

#include "twinplot/orientations.h"

namespace twinplot {

// 7.5 degrees: half the statistical noise of 5 degrees for a run of 1000 grains (about 7 %
// against 11 % for {111}), while the ideal components of texpole's usual 10 to 15 degree
// scatter stay as sharp as their scatter makes them.
inline constexpr double kDefaultHalfwidthDeg = 7.5;
inline constexpr double kSmallestHalfwidthDeg = 2.0;
inline constexpr double kLargestHalfwidthDeg = 20.0;

struct DensityGrid {
  static constexpr double kStepDeg = 1.0;
  static constexpr int kPolarCount = 91;     // 0, 1, ..., 90 degrees from ND
  static constexpr int kAzimuthCount = 360;  // 0, 1, ..., 359 degrees from RD towards TD

  std::vector<double> mrd = std::vector<double>(kPolarCount * kAzimuthCount, 0.0);
  double totalWeight = 0.0;      // of the orientations counted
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

// The von Mises-Fisher concentration whose kernel falls to half its peak at the half-width.
double kappa_of_halfwidth(double halfwidthDeg);

// The family's poles (100, 110 or 111) of the rows of an ORIENTATIONS.TXT that the choice
// takes, each at its nearest grid point with the weight the choice gives it: one streaming
// pass on the threads, the same sums for every number of them.
struct PoleCells {
  std::string file;              // as shown in messages
  std::size_t axes = 0;          // distinct axes of the family
  std::vector<double> cells;     // DensityGrid's layout: the weight of the poles at each point
  double totalWeight = 0.0;      // of the rows counted
  std::size_t orientations = 0;  // rows that counted with a weight above 0
  std::size_t grains = 0;        // grains in the file
};
PoleCells count_poles(const std::filesystem::path& file, int family, const RowChoice& choice,
                      int threads);

// The density of the counted poles. Throws PlotError when no row counts.
DensityGrid pole_density(const PoleCells& counted, double halfwidthDeg, const RowChoice& choice);

}  // namespace twinplot
