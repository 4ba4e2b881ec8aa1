// The pole-figure density. The poles are first shared among cells about them (each pole's
// weight split bilinearly among the four cells around it, in polar angle and azimuth, the cells
// finer than the grid at small half-widths), and the cells are smoothed with the kernel ring by
// ring: between a ring of grid points and a ring of cells the kernel depends on the azimuth
// difference only, so one table of it per pair of rings serves every cell of the ring. The cost
// grows with the cells and the kernel's reach, not with the grain count. Against the exact
// kernel sum over the poles the grid is within 0.5 % of its maximum at every half-width from 2
// to 20 degrees (cell_subdivisions).
//
// The kernel K(t) = kappa / (4 pi sinh kappa) exp(kappa t), t the cosine of the angle to the
// pole, has integral 1 over the sphere. A pole counts at p and at -p with half its weight
// each, so the density over the sphere integrates to 1 and 4 pi times it is the density in
// MRD: 2 pi / (P W) * sum of w (K(x.u) + K(-x.u)) over the upper-hemisphere poles u, P the
// distinct axes of the family and W the total weight.
#include "texture/pole_density.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "kernel/angles.h"
#include "kernel/pole_figure.h"
#include "runtime/chunk_pipeline.h"
#include "runtime/number_text.h"
#include "runtime/plot_error.h"
#include "texture/record_reader.h"
#include "texture/record_stream.h"

namespace texture {

namespace {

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

// The weights are summed at a power-of-two scale at which the largest so far lies in [1, 2), so
// that no sum overflows or underflows whatever their own scale. A larger weight rescales what is
// summed by a power of two, which is exact: the cells and the total are the plain sums times
// 2^exponent, to the bit, wherever the plain sums fit a double, and the density, a ratio of
// them, is the same bits. Returns w at the scale, to be added to the cells.
double add_weight(PoleCells& counted, double w) {
  const int exponent = -std::ilogb(w);
  if (counted.orientations == 0) {
    counted.exponent = exponent;
  } else if (exponent < counted.exponent) {
    const int shift = exponent - counted.exponent;
    for (double& cell : counted.cells) cell = std::ldexp(cell, shift);
    counted.scaledWeight = std::ldexp(counted.scaledWeight, shift);
    counted.exponent = exponent;
  }
  const double scaled = std::ldexp(w, counted.exponent);
  counted.scaledWeight += scaled;
  return scaled;
}

}  // namespace

double DensityGrid::maximum() const {
  return *std::max_element(mrd.begin(), mrd.end());
}

double DensityGrid::minimum() const {
  return *std::min_element(mrd.begin(), mrd.end());
}

double DensityGrid::interpolate(double polarDeg, double azimuthDeg) const {
  // No grid point is near a direction that is not finite (and its cell index no int).
  if (!std::isfinite(polarDeg) || !std::isfinite(azimuthDeg)) return 0.0;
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

int cell_subdivisions(double halfwidthDeg) {
  return std::clamp(static_cast<int>(std::ceil(10.0 / halfwidthDeg - 1e-9)), 1, 5);
}

PoleCells count_poles(const TextureInput& input, int family, const TexturePart& choice, int threads,
                      int subdivisions) {
  const std::vector<kernel::Vec3> axes = family_axes(family);
  PoleCells counted;
  counted.file = runtime::display_name(input.file);
  counted.axes = axes.size();
  counted.subdivisions = subdivisions;
  const int rings = counted.rings();
  const int around = counted.around();
  const double perDegree = subdivisions;
  counted.cells.assign(static_cast<std::size_t>(rings) * static_cast<std::size_t>(around), 0.0);
  // Where a pole falls: the cell at or below it in both angles, and how far on towards the
  // next, as fractions of a cell.
  struct Spot {
    std::uint32_t ring;
    std::uint32_t cell;
    double towardsNextRing;
    double towardsNextCell;
  };
  // A block's rows that count: their weights and the spot of each of their poles, added to
  // the cells on the calling thread in file order, so that every cell sums as one thread
  // would sum it.
  struct Part {
    std::vector<double> weights;
    std::vector<Spot> spotOfPole;  // axes.size() a row
    int grainCount = 0;
    int skipped = 0;
  };
  stream_texture_rows<Part>(
      input, threads,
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
          const double polar =
              std::acos(std::clamp(s[2], -1.0, 1.0)) / kernel::kRadiansPerDegree * perDegree;
          double azimuth = std::atan2(s[1], s[0]) / kernel::kRadiansPerDegree;
          if (azimuth < 0.0) azimuth += 360.0;
          azimuth *= perDegree;
          Spot spot;
          const int ring = std::clamp(static_cast<int>(polar), 0, rings - 1);
          spot.ring = static_cast<std::uint32_t>(ring);
          spot.towardsNextRing = ring == rings - 1 ? 0.0 : std::clamp(polar - ring, 0.0, 1.0);
          const int cell = std::clamp(static_cast<int>(azimuth), 0, around);
          spot.towardsNextCell = std::clamp(azimuth - cell, 0.0, 1.0);
          spot.cell = static_cast<std::uint32_t>(cell % around);
          part.spotOfPole.push_back(spot);
        }
      },
      [&](Part& part) {
        const std::size_t perRow = axes.size();
        const auto width = static_cast<std::size_t>(around);
        for (std::size_t r = 0; r < part.weights.size(); ++r) {
          const double w = add_weight(counted, part.weights[r]);
          ++counted.orientations;
          for (std::size_t a = 0; a < perRow; ++a) {
            const Spot& spot = part.spotOfPole[r * perRow + a];
            const std::size_t next = (spot.cell + 1) % width;
            double* ring = &counted.cells[spot.ring * width];
            const double u = spot.towardsNextRing, v = spot.towardsNextCell;
            ring[spot.cell] += w * (1.0 - u) * (1.0 - v);
            ring[next] += w * (1.0 - u) * v;
            if (u > 0.0) {
              ring[width + spot.cell] += w * u * (1.0 - v);
              ring[width + next] += w * u * v;
            }
          }
        }
        counted.grains += static_cast<std::size_t>(part.grainCount);
      });
  return counted;
}

DensityGrid pole_density(const PoleCells& counted, double halfwidthDeg, const TexturePart& choice,
                         int threads) {
  constexpr int kRings = DensityGrid::kPolarCount;
  constexpr int kAround = DensityGrid::kAzimuthCount;
  DensityGrid grid;
  grid.grains = counted.grains;
  grid.orientations = counted.orientations;
  grid.totalWeight = std::ldexp(counted.scaledWeight, -counted.exponent);
  const std::vector<double>& cells = counted.cells;
  if (grid.orientations == 0 || !(counted.scaledWeight > 0.0)) {
    throw runtime::PlotError(counted.file + " has no orientation with weight in " +
                             choice.description());
  }
  const int n = counted.subdivisions;
  const int cellRings = counted.rings();
  const int cellsAround = counted.around();
  const double cellDeg = 1.0 / n;

  const double kappa = kappa_of_halfwidth(halfwidthDeg);
  const double peak = kappa / (2.0 * std::numbers::pi * -std::expm1(-2.0 * kappa));
  const double scale =
      2.0 * std::numbers::pi / (static_cast<double>(counted.axes) * counted.scaledWeight);
  const SphereKernelReach reach = sphere_kernel_reach(kappa, kPoleDensityKernelCut);
  const double smallestT = reach.smallestT, reachDeg = reach.reachDeg;

  std::vector<std::vector<int>> filled(static_cast<std::size_t>(cellRings));
  for (int j = 0; j < cellRings; ++j) {
    const double* ring =
        &cells[static_cast<std::size_t>(j) * static_cast<std::size_t>(cellsAround)];
    for (int l = 0; l < cellsAround; ++l) {
      if (ring[l] > 0.0) filled[static_cast<std::size_t>(j)].push_back(l);
    }
  }
  // The azimuth difference d cells from a grid point to a cell: a cell l = n q + r reaches
  // the grid points k = q - p for the differences d = n p + r of its residue r.
  std::vector<double> cosine(static_cast<std::size_t>(cellsAround));
  for (int d = 0; d < cellsAround; ++d) {
    cosine[static_cast<std::size_t>(d)] = std::cos(d * cellDeg * kernel::kRadiansPerDegree);
  }
  struct Reach {
    int p;         // grid points back from the cell's own
    double value;  // the kernel's, scaled to MRD
  };
  // One ring of grid points, computed on any thread: the same sums in the same order whichever.
  struct RingChunk {
    int ring = 0;
    std::vector<double> row = std::vector<double>(kAround, 0.0);
    std::vector<std::vector<Reach>> reach;
  };
  const auto smooth_ring = [&](RingChunk& chunk) {
    const int i = chunk.ring;
    const double ci = std::cos(i * kernel::kRadiansPerDegree),
                 si = std::sin(i * kernel::kRadiansPerDegree);
    std::fill(chunk.row.begin(), chunk.row.end(), 0.0);
    chunk.reach.resize(static_cast<std::size_t>(n));
    double* out = chunk.row.data();
    for (int j = 0; j < cellRings; ++j) {
      if (filled[static_cast<std::size_t>(j)].empty()) continue;
      // The nearest a cell of ring j comes to the point: at the same azimuth, or for -u
      // across the equator.
      const double polar = j * cellDeg;
      if (std::abs(i - polar) > reachDeg && 180.0 - i - polar > reachDeg) continue;
      const double cj = std::cos(polar * kernel::kRadiansPerDegree),
                   sj = std::sin(polar * kernel::kRadiansPerDegree);
      for (std::vector<Reach>& residue : chunk.reach) residue.clear();
      for (int d = 0; d < cellsAround; ++d) {
        const double t = ci * cj + si * sj * cosine[static_cast<std::size_t>(d)];
        double value = 0.0;
        if (t >= smallestT) value += std::exp(kappa * (t - 1.0));
        if (-t >= smallestT) value += std::exp(kappa * (-t - 1.0));
        if (value > 0.0) {
          chunk.reach[static_cast<std::size_t>(d % n)].push_back({d / n, value * peak * scale});
        }
      }
      const double* cell =
          &cells[static_cast<std::size_t>(j) * static_cast<std::size_t>(cellsAround)];
      for (int l : filled[static_cast<std::size_t>(j)]) {
        const double w = cell[l];
        const int q = l / n;
        for (const Reach& r : chunk.reach[static_cast<std::size_t>(l % n)]) {
          int k = q - r.p;
          if (k < 0) k += kAround;
          out[k] += w * r.value;
        }
      }
    }
  };
  const int workers = std::clamp(threads, 1, kRings);
  std::vector<RingChunk> slots(static_cast<std::size_t>(2 * workers));
  runtime::ChunkPipeline<RingChunk> pipeline(workers, std::move(slots), smooth_ring);
  int nextRing = 0;
  pipeline.run(
      [&nextRing](RingChunk& chunk) {
        if (nextRing == kRings) return false;
        chunk.ring = nextRing++;
        return true;
      },
      [&grid](RingChunk& chunk) {
        std::copy(chunk.row.begin(), chunk.row.end(),
                  grid.mrd.begin() + static_cast<std::ptrdiff_t>(chunk.ring) * kAround);
      });
  return grid;
}

std::string density_data_text(const DensityGrid& grid, int family, double halfwidthDeg,
                              const TexturePart& part, const std::string& file) {
  std::string text;
  text += "# {" + std::to_string(family) + "} pole figure density of " + file + ", " +
          std::to_string(grid.grains) + " " + part.nouns() + "\n";
  text += "# " + part.description() + "; von Mises-Fisher kernel, half-width " +
          runtime::fixed_number(halfwidthDeg, 2) + " degrees\n";
  text += "# upper hemisphere; frame RD = x, TD = y, ND = z (right-handed); 1 MRD = random\n";
  text += "# grid step 1 degree in both angles\n";
  text += "# polar_from_ND_deg azimuth_from_RD_towards_TD_deg density_MRD\n";
  char line[2 * 12 + 1 + 309 + 1 + 6 + 2];  // two ints, any double with 6 decimals
  for (int i = 0; i < DensityGrid::kPolarCount; ++i) {
    for (int k = 0; k < DensityGrid::kAzimuthCount; ++k) {
      std::snprintf(line, sizeof line, "%d %d %.6f\n", i, k, grid.at(i, k));
      text += line;
    }
  }
  return text;
}

}  // namespace texture
