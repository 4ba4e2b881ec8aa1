// The pole-figure density. The poles are first counted into cells about the grid points
// (1 degree apart, each pole at its nearest point), and the cells are smoothed with the
// kernel ring by ring: between a ring of grid points and a ring of cells the kernel depends
// on the azimuth difference only, so one table of it per pair of rings serves every cell of
// the ring. The cost grows with the grid and the kernel's reach, not with the grain count.
//
// The kernel K(t) = kappa / (4 pi sinh kappa) exp(kappa t), t the cosine of the angle to the
// pole, has integral 1 over the sphere. A pole counts at p and at -p with half its weight
// each, so the density over the sphere integrates to 1 and 4 pi times it is the density in
// MRD: 2 pi / (P W) * sum of w (K(x.u) + K(-x.u)) over the upper-hemisphere poles u, P the
// distinct axes of the family and W the total weight.
#include "twinplot/pole_density.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "kernel/pole_figure.h"
#include "twinplot/plot_error.h"
#include "twinplot/record_reader.h"
#include "twinplot/record_stream.h"

namespace twinplot {

namespace {

constexpr double kRadian = std::numbers::pi / 180.0;
// Kernel values below this fraction of the peak are left out: with it the tail that is left
// out holds less than 1e-7 of each pole's weight.
constexpr double kKernelCut = 1e-7;

// One of p and -p of each pole of the family: the distinct axes.
std::vector<kernel::Vec3> family_axes(int family) {
  std::vector<kernel::Vec3> axes;
  for (const kernel::Vec3& pole : kernel::pole_family(family)) {
    const double* v = pole.v;
    const double first = v[0] != 0.0 ? v[0] : (v[1] != 0.0 ? v[1] : v[2]);
    if (first < 0.0) continue;
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    axes.push_back({{v[0] / length, v[1] / length, v[2] / length}});
  }
  return axes;
}

}  // namespace

double DensityGrid::maximum() const {
  return *std::max_element(mrd.begin(), mrd.end());
}

double DensityGrid::minimum() const {
  return *std::min_element(mrd.begin(), mrd.end());
}

double DensityGrid::interpolate(double polarDeg, double azimuthDeg) const {
  const double p = std::clamp(polarDeg / kStepDeg, 0.0, static_cast<double>(kPolarCount - 1));
  double a = std::fmod(azimuthDeg / kStepDeg, static_cast<double>(kAzimuthCount));
  if (a < 0.0) a += kAzimuthCount;
  const int i = std::min(static_cast<int>(p), kPolarCount - 2);
  const int k = std::min(static_cast<int>(a), kAzimuthCount - 1);
  const int k1 = (k + 1) % kAzimuthCount;
  const double u = p - i;
  const double v = a - k;
  return (1.0 - u) * ((1.0 - v) * at(i, k) + v * at(i, k1)) +
         u * ((1.0 - v) * at(i + 1, k) + v * at(i + 1, k1));
}

double kappa_of_halfwidth(double halfwidthDeg) {
  return std::log(2.0) / (1.0 - std::cos(halfwidthDeg * kRadian));
}

PoleCells count_poles(const std::filesystem::path& file, int family, const RowChoice& choice,
                      int threads) {
  constexpr int kRings = DensityGrid::kPolarCount;
  constexpr int kAround = DensityGrid::kAzimuthCount;
  const std::vector<kernel::Vec3> axes = family_axes(family);
  PoleCells counted;
  counted.file = display_name(file);
  counted.axes = axes.size();
  counted.cells.assign(static_cast<std::size_t>(kRings) * kAround, 0.0);
  // A block's rows that count: their weights and the cell of each of their poles, added to
  // the cells on the calling thread in file order, so that every cell sums as one thread
  // would sum it.
  struct Part {
    std::vector<double> weights;
    std::vector<std::uint32_t> cellOfPole;  // axes.size() a row
    int grainCount = 0;
    int skipped = 0;
  };
  stream_orientations<Part>(
      file, threads,
      [&](const OrientationRow& row, Part& part) {
        const double w = choice.weight_of(row);
        if (!(w > 0.0)) return;
        part.weights.push_back(w);
        const kernel::Mat3 g = kernel::bunge_matrix(row.angles);
        for (const kernel::Vec3& p : axes) {
          double s[3];
          for (int k = 0; k < 3; ++k) {
            s[k] = g.a[k] * p.v[0] + g.a[3 + k] * p.v[1] + g.a[6 + k] * p.v[2];  // g^T p
          }
          if (s[2] < 0.0) {
            for (double& c : s) c = -c;
          }
          const double polar = std::acos(std::clamp(s[2], -1.0, 1.0)) / kRadian;
          double azimuth = std::atan2(s[1], s[0]) / kRadian;
          if (azimuth < 0.0) azimuth += 360.0;
          const int i = std::clamp(static_cast<int>(std::lround(polar)), 0, kRings - 1);
          const int k = static_cast<int>(std::lround(azimuth)) % kAround;
          part.cellOfPole.push_back(static_cast<std::uint32_t>(i * kAround + k));
        }
      },
      [&](Part& part) {
        const std::size_t perRow = axes.size();
        for (std::size_t r = 0; r < part.weights.size(); ++r) {
          const double w = part.weights[r];
          ++counted.orientations;
          counted.totalWeight += w;
          for (std::size_t a = 0; a < perRow; ++a)
            counted.cells[part.cellOfPole[r * perRow + a]] += w;
        }
        counted.grains += static_cast<std::size_t>(part.grainCount);
      });
  return counted;
}

DensityGrid pole_density(const PoleCells& counted, double halfwidthDeg, const RowChoice& choice) {
  constexpr int kRings = DensityGrid::kPolarCount;
  constexpr int kAround = DensityGrid::kAzimuthCount;
  DensityGrid grid;
  grid.grains = counted.grains;
  grid.orientations = counted.orientations;
  grid.totalWeight = counted.totalWeight;
  const std::vector<double>& cells = counted.cells;
  if (grid.orientations == 0 || !(grid.totalWeight > 0.0)) {
    throw PlotError(counted.file + " has no orientation with weight in " + choice.description());
  }

  const double kappa = kappa_of_halfwidth(halfwidthDeg);
  const double peak = kappa / (2.0 * std::numbers::pi * -std::expm1(-2.0 * kappa));
  const double scale =
      2.0 * std::numbers::pi / (static_cast<double>(counted.axes) * grid.totalWeight);
  // exp(kappa (t - 1)) < kKernelCut beyond this cosine.
  const double smallestT = 1.0 + std::log(kKernelCut) / kappa;
  const double reachDeg = smallestT > -1.0 ? std::acos(smallestT) / kRadian : 180.0;

  std::vector<std::vector<int>> filled(kRings);
  for (int j = 0; j < kRings; ++j) {
    for (int l = 0; l < kAround; ++l) {
      if (cells[static_cast<std::size_t>(j) * kAround + static_cast<std::size_t>(l)] > 0.0) {
        filled[static_cast<std::size_t>(j)].push_back(l);
      }
    }
  }
  std::vector<double> table(kAround);
  std::vector<int> reach;
  for (int i = 0; i < kRings; ++i) {
    const double ci = std::cos(i * kRadian), si = std::sin(i * kRadian);
    double* out = &grid.mrd[static_cast<std::size_t>(i) * kAround];
    for (int j = 0; j < kRings; ++j) {
      if (filled[static_cast<std::size_t>(j)].empty()) continue;
      // The nearest a cell of ring j comes to the point: at the same azimuth, or for -u
      // across the equator.
      if (std::abs(i - j) > reachDeg && 180.0 - i - j > reachDeg) continue;
      const double cj = std::cos(j * kRadian), sj = std::sin(j * kRadian);
      reach.clear();
      for (int d = 0; d < kAround; ++d) {
        const double t = ci * cj + si * sj * std::cos(d * kRadian);
        double value = 0.0;
        if (t >= smallestT) value += std::exp(kappa * (t - 1.0));
        if (-t >= smallestT) value += std::exp(kappa * (-t - 1.0));
        table[static_cast<std::size_t>(d)] = value * peak * scale;
        if (value > 0.0) reach.push_back(d);
      }
      const double* cell = &cells[static_cast<std::size_t>(j) * kAround];
      for (int l : filled[static_cast<std::size_t>(j)]) {
        const double w = cell[l];
        for (int d : reach) {
          int k = l + d;
          if (k >= kAround) k -= kAround;
          out[k] += w * table[static_cast<std::size_t>(d)];
        }
      }
    }
  }
  return grid;
}

}  // namespace twinplot
