// The inverse pole figure. The directions are counted into cells of the triangle's grid (each
// with the weighted mean of its directions); each filled cell's equivalents under m-3m that
// come within the kernel's reach of the triangle are listed once, and every grid point sums
// the kernel over that list. The kernel K(t) = kappa / (4 pi sinh kappa) exp(kappa t) has
// integral 1 over the sphere, so 4 pi (1/48) sum over the 48 equivalents is the density in MRD.
#include "texture/inverse_pole_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <string_view>

#include "kernel/angles.h"
#include "kernel/bunge.h"
#include "runtime/plot_error.h"
#include "runtime/result_files.h"
#include "texture/density_kernel.h"
#include "texture/orientations.h"
#include "texture/parallel_blocks.h"
#include "texture/pole_density.h"
#include "twinning/twin_system.h"

namespace texture {

namespace {

// The vector must not be zero, since the length is divided by without a test. The calls here keep
// to that: the fixed directions are nonzero, and a filled cell sums directions whose z is at least
// 0.577.
kernel::Vec3 unit(double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  return {{x / length, y / length, z / length}};
}

double dot(const kernel::Vec3& a, const kernel::Vec3& b) {
  return a.v[0] * b.v[0] + a.v[1] * b.v[1] + a.v[2] * b.v[2];
}

// Taking absolute values and sorting are themselves operations of m-3m, so the result is an
// equivalent of v, not an approximation. With a sorted upwards, the order middle, smallest,
// largest gives z >= x >= y >= 0: (-0.8, 0, 0.6) sorts to 0, 0.6, 0.8 and returns (0.6, 0, 0.8).
kernel::Vec3 reduced(kernel::Vec3 v) {
  double a[3] = {std::abs(v.v[0]), std::abs(v.v[1]), std::abs(v.v[2])};
  std::sort(a, a + 3);
  return {{a[1], a[0], a[2]}};
}

// The 48 images of v: every permutation of its components with every sign.
std::vector<kernel::Vec3> images(const kernel::Vec3& v) {
  static constexpr int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                              {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  std::vector<kernel::Vec3> out;
  // Repeats are kept on purpose: (0, 0, 1) gives 48 entries but only 6 different directions, each
  // eight times. The factor 1/48 in the densities counts on all 48 being there.
  for (const auto& p : kPermutations) {
    // Bit k of signs negates component k, so signs = 5 (binary 101) turns x and z around and
    // leaves y.
    for (int signs = 0; signs < 8; ++signs) {
      kernel::Vec3 w;
      for (int k = 0; k < 3; ++k) w.v[k] = (signs & (1 << k) ? -1.0 : 1.0) * v.v[p[k]];
      out.push_back(w);
    }
  }
  return out;
}

}  // namespace

const char* sample_axis_name(SampleAxis axis) {
  switch (axis) {
    case SampleAxis::RD:
      return "RD";
    case SampleAxis::TD:
      return "TD";
    case SampleAxis::ND:
      return "ND";
  }
  return "";
}

UniaxialLoading loading_of_orientation_file(const std::filesystem::path& file) {
  // The run's header line "# run: loading = tension|compression|tensor"; a file without one
  // (of an earlier version) is drawn in tension.
  const std::optional<std::string> value = run_header_value(file, runtime::kRunLoadingKey);
  if (!value || *value == "tension") return UniaxialLoading::tension;
  if (*value == "compression") return UniaxialLoading::compression;
  // Every other value, "tensor" among them, ends here.
  return UniaxialLoading::none;
}

kernel::Vec3 TriangleGrid::direction(double polarDeg, double azimuthDeg) {
  const double p = polarDeg * kernel::kRadiansPerDegree, a = azimuthDeg * kernel::kRadiansPerDegree;
  return {{std::sin(p) * std::cos(a), std::sin(p) * std::sin(a), std::cos(p)}};
}

bool TriangleGrid::inside(double polarDeg, double azimuthDeg) {
  const kernel::Vec3 d = direction(polarDeg, azimuthDeg);
  // The test z >= x is tan p cos a <= 1, which ends the triangle at 45 degrees polar for azimuth 0
  // and at 54.74 for azimuth 45. The 1e-12 keeps points on that edge, where the sine and cosine of
  // 45 degrees may differ in the last bit.
  return azimuthDeg >= 0.0 && azimuthDeg <= 45.0 && d.v[2] >= d.v[0] - 1e-12;
}

double TriangleGrid::interpolate(double polarDeg, double azimuthDeg) const {
  // Angles outside the grid take the value at its border. For polar 10.2 degrees p is 20.4, so i =
  // 20 and u = 0.4.
  const double p = std::clamp(polarDeg / kStepDeg, 0.0, static_cast<double>(kPolarCount - 1));
  const double a = std::clamp(azimuthDeg / kStepDeg, 0.0, static_cast<double>(kAzimuthCount - 1));
  // The cap at the last but one index keeps i + 1 on the grid: at 55 degrees p is 110, i becomes
  // 109 and u is 1, which reads row 110 with full weight.
  const int i = std::min(static_cast<int>(p), kPolarCount - 2);
  const int k = std::min(static_cast<int>(a), kAzimuthCount - 2);
  const double u = p - i, v = a - k;
  return (1.0 - u) * ((1.0 - v) * at(i, k) + v * at(i, k + 1)) +
         u * ((1.0 - v) * at(i + 1, k) + v * at(i + 1, k + 1));
}

kernel::Vec3 axis_in_triangle(const kernel::BungeAngles& angles, SampleAxis axis) {
  const kernel::Mat3 g = kernel::bunge_matrix(angles);
  // The enumerators' order RD, TD, ND is the column order of g, whose indices start at 1. Column k
  // holds the crystal components of sample axis k, so reordering SampleAxis would change the axis
  // read here.
  const int k = static_cast<int>(axis) + 1;
  return reduced({{g.at(1, k), g.at(2, k), g.at(3, k)}});
}

void AxisCells::add(const kernel::Vec3& d, double w) {
  constexpr int kRings = TriangleGrid::kPolarCount;
  constexpr int kAround = TriangleGrid::kAzimuthCount;
  // Rounding can leave z a little above 1, for which acos gives NaN; the clamp prevents that.
  const double polar = std::acos(std::clamp(d.v[2], -1.0, 1.0)) / kernel::kRadiansPerDegree;
  const double azimuth = std::atan2(d.v[1], d.v[0]) / kernel::kRadiansPerDegree;
  const int p =
      std::clamp(static_cast<int>(std::lround(polar / TriangleGrid::kStepDeg)), 0, kRings - 1);
  const int a =
      std::clamp(static_cast<int>(std::lround(azimuth / TriangleGrid::kStepDeg)), 0, kAround - 1);
  // Four doubles per cell, the azimuth running fastest. For (0.6, 0, 0.8) the polar angle is 36.87
  // degrees, so p = round(73.74) = 74 and a = 0, and the cell starts at (74 * 91 + 0) * 4 = 26936.
  double* cell = &sums_[(static_cast<std::size_t>(p) * kAround + static_cast<std::size_t>(a)) * 4];
  cell[0] += w;
  for (int k = 0; k < 3; ++k) cell[k + 1] += w * d.v[k];
  totalWeight_ += w;
  ++orientations_;
}

void AxisCells::add(const std::vector<WeightedOrientation>& chunk, int threads) {
  std::vector<kernel::Vec3> directions(chunk.size());
  // Each block writes only its own elements of directions, so the threads need no lock.
  for_each_block(chunk.size(), threads, 8192, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      directions[i] = axis_in_triangle(chunk[i].angles, axis_);
    }
  });
  // The sums are made on one thread in the chunk's order, because floating-point addition depends
  // on order; the cells then come out the same for any number of threads.
  for (std::size_t i = 0; i < chunk.size(); ++i) add(directions[i], chunk[i].weight);
}

InversePoleFigure inverse_pole_figure(const std::vector<WeightedOrientation>& orientations,
                                      SampleAxis axis, double halfwidthDeg, int threads) {
  AxisCells cells(axis);
  cells.add(orientations, threads);
  return axis_density(cells, halfwidthDeg, threads);
}

InversePoleFigure axis_density(const AxisCells& counted, double halfwidthDeg, int threads) {
  constexpr int kAround = TriangleGrid::kAzimuthCount;
  InversePoleFigure figure;
  figure.axis = counted.axis();
  figure.halfwidthDeg = halfwidthDeg;
  figure.totalWeight = counted.total_weight();
  figure.orientations = counted.orientations();
  const std::vector<double>& cells = counted.sums();
  // Without orientations or positive weight the grid stays all zero; going on would divide by the
  // total weight in scale. The negated comparison also catches a NaN weight.
  if (figure.orientations == 0 || !(figure.totalWeight > 0.0)) return figure;

  const double kappa = kappa_of_halfwidth(halfwidthDeg);
  const SphereKernelReach reach = sphere_kernel_reach(kappa, kAxisDensityKernelCut);
  const double smallestT = reach.smallestT, reachDeg = reach.reachDeg;
  // The triangle lies within 31 degrees of this direction; images farther than that and the
  // reach cannot matter.
  const kernel::Vec3 middle = unit(0.3, 0.12, 1.0);
  // The corners lie about 17.9, 29.0 and 38.7 degrees from middle, so spread comes to about 38.7
  // degrees.
  double spread = 0.0;
  for (const kernel::Vec3& corner : {unit(0, 0, 1), unit(1, 0, 1), unit(1, 1, 1)}) {
    spread = std::max(spread, std::acos(dot(corner, middle)) / kernel::kRadiansPerDegree);
  }
  // An image within reach of a triangle point is at most spread + reach from middle. The extra
  // degree covers the grid points one step outside the triangle, which are summed too. The cap at
  // 180 matters for wide kernels: beyond it the cosine rises again and would drop images that
  // count.
  const double nearest =
      std::cos(std::min(180.0, spread + reachDeg + 1.0) * kernel::kRadiansPerDegree);
  struct Image {
    double x, y, z, weight;
  };
  // For a kernel wider than 5 degrees the cells are taken two by two in both angles (1 degree
  // cells against a kernel of 3 degrees' standard deviation or more), the means kept.
  const int merge = halfwidthDeg > 5.0 ? 2 : 1;
  // Rounding up gives the odd last row and column a cell of their own: with merge = 2, 111 rings
  // become 56 and 91 azimuths become 46.
  const int rings = (TriangleGrid::kPolarCount + merge - 1) / merge;
  const int around = (kAround + merge - 1) / merge;
  std::vector<double> merged(static_cast<std::size_t>(rings) * around * 4, 0.0);
  for (int p = 0; p < TriangleGrid::kPolarCount; ++p) {
    for (int a = 0; a < kAround; ++a) {
      const double* from = &cells[(static_cast<std::size_t>(p) * kAround + a) * 4];
      double* to = &merged[(static_cast<std::size_t>(p / merge) * around +
                            static_cast<std::size_t>(a / merge)) *
                           4];
      // Weight and vector sums are added before any normalising, so the merged mean is still the
      // weighted mean of all its directions.
      for (int k = 0; k < 4; ++k) to[k] += from[k];
    }
  }
  std::vector<Image> near;
  for (std::size_t c = 0; c < merged.size(); c += 4) {
    if (!(merged[c] > 0.0)) continue;
    // The length of the weighted sum drops out here, so it need not be divided by the weight
    // first. Using the mean instead of the cell's centre keeps the shift from binning small.
    const kernel::Vec3 mean = unit(merged[c + 1], merged[c + 2], merged[c + 3]);
    for (const kernel::Vec3& v : images(mean)) {
      if (dot(v, middle) >= nearest) near.push_back({v.v[0], v.v[1], v.v[2], merged[c]});
    }
  }
  // 4 pi K / 48 over the total weight, 4 pi K(t) = 2 kappa exp(kappa (t - 1)) / (1 - e^-2kappa).
  const double scale = 2.0 * kappa / (48.0 * figure.totalWeight) / -std::expm1(-2.0 * kappa);
  // Only the grid points of the triangle and those one step outside it (the interpolation at
  // its edges reads them) are summed; the rest stay 0.
  const auto needed = [](int p, int a) {
    // A point counts when it or one of its eight neighbours is inside. At azimuth 0, polar 45.5 is
    // summed because 45 is inside, while polar 46 is left at 0.
    for (int dp = -1; dp <= 1; ++dp) {
      for (int da = -1; da <= 1; ++da) {
        if (TriangleGrid::inside((p + dp) * TriangleGrid::kStepDeg,
                                 (a + da) * TriangleGrid::kStepDeg)) {
          return true;
        }
      }
    }
    return false;
  };
  // near is only read and each index writes its own mrd[i], so blocks can run in any order with
  // the same result.
  for_each_block(figure.grid.mrd.size(), threads, 64, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const int p = static_cast<int>(i / kAround), a = static_cast<int>(i % kAround);
      if (!needed(p, a)) continue;
      const kernel::Vec3 x =
          TriangleGrid::direction(p * TriangleGrid::kStepDeg, a * TriangleGrid::kStepDeg);
      double sum = 0.0;
      for (const Image& image : near) {
        const double t = x.v[0] * image.x + x.v[1] * image.y + x.v[2] * image.z;
        // With t - 1 in the exponent a term does not grow past about 1, whereas exp(kappa t) would
        // overflow for kappa above about 709.
        if (t >= smallestT) sum += image.weight * std::exp(kappa * (t - 1.0));
      }
      figure.grid.mrd[i] = sum * scale;
    }
  });
  return figure;
}

double axis_density_exact(const std::vector<WeightedOrientation>& orientations, SampleAxis axis,
                          double halfwidthDeg, const kernel::Vec3& direction) {
  const double kappa = kappa_of_halfwidth(halfwidthDeg);
  double sum = 0.0, total = 0.0;
  for (const WeightedOrientation& o : orientations) {
    // Neither cells nor a kernel cut are used, so the cost is 48 exponentials per orientation for
    // one direction. The total weight must be positive: an empty list gives 0 / 0.
    for (const kernel::Vec3& v : images(axis_in_triangle(o.angles, axis))) {
      sum += o.weight * std::exp(kappa * (dot(direction, v) - 1.0));
    }
    total += o.weight;
  }
  return sum * 2.0 * kappa / (48.0 * total) / -std::expm1(-2.0 * kappa);
}

double largest_twin_schmid_factor(const kernel::Vec3& x, UniaxialLoading loading) {
  // The table is built once, on the first call; C++ makes this initialisation safe when several
  // threads arrive together.
  static const twinning::TwinSystemTable systems = [] {
    twinning::TwinSystemTable table;
    twinning::build_twin_systems(table);
    return table;
  }();
  const double sense = loading == UniaxialLoading::compression ? -1.0 : 1.0;
  double largest = -1.0;
  for (const twinning::TwinSystem& system : systems) {
    // The signed product is compared, not its size, since a twin shears in one sense only.
    // Products of 0.2 and -0.4 would give 0.2 in tension and 0.4 in compression; none is treated
    // as tension.
    largest = std::max(largest, sense * dot(x, system.h) * dot(x, system.u));
  }
  return largest;
}

std::string ipf_data_text(const InversePoleFigure& figure) {
  std::string out =
      "# inverse pole figure of " + std::string(sample_axis_name(figure.axis)) +
      ": density of its crystal direction in MRD, standard triangle [001]-[101]-[111]\n";
  char line[160];
  std::snprintf(line, sizeof line,
                "# von Mises-Fisher kernel, half-width %.2f degrees; %s; %zu orientations\n",
                figure.halfwidthDeg, texture_part_description(figure.choice).c_str(),
                figure.orientations);
  out += line;
  out += "# x y z mrd\n";
  for (int p = 0; p < TriangleGrid::kPolarCount; ++p) {
    for (int a = 0; a < TriangleGrid::kAzimuthCount; ++a) {
      const double polar = p * TriangleGrid::kStepDeg, azimuth = a * TriangleGrid::kStepDeg;
      // This leaves out the points just outside the edges that axis_density fills for
      // interpolation. At polar 0 all 91 azimuths pass, so the first 91 rows repeat the direction
      // 0 0 1.
      if (!TriangleGrid::inside(polar, azimuth)) continue;
      const kernel::Vec3 d = TriangleGrid::direction(polar, azimuth);
      std::snprintf(line, sizeof line, "%.6f %.6f %.6f %.4f\n", d.v[0], d.v[1], d.v[2],
                    figure.grid.at(p, a));
      out += line;
    }
  }
  return out;
}

}  // namespace texture
