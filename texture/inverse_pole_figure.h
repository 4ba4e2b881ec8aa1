// The inverse pole figure of a sample axis: the density, in MRD, of the crystal directions
// along that axis over the orientations, in the standard triangle [001]-[101]-[111] of the
// cubic crystal (with inversion: the 48 operations of m-3m), smoothed with the von Mises-Fisher
// kernel of the pole-figure density; and the largest Schmid factor of twinning for uniaxial
// loading along the axis, for its contours.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/types.h"
#include "texture/texture_part.h"

namespace texture {

// The inverse pole figure's kernel is cut where it falls below this fraction of its peak.
// Historical name: kKernelCut of inverse_pole_figure.cpp.
inline constexpr double kAxisDensityKernelCut = 1e-4;

enum class SampleAxis { RD, TD, ND };
const char* sample_axis_name(SampleAxis axis);

enum class UniaxialLoading { tension, compression, none };  // none: a tensor run

// The loading the file's header states on its "# run: loading = X" line (tension, compression or
// tensor); tension when the header has no such line (a file of an earlier version).
UniaxialLoading loading_of_orientation_file(const std::filesystem::path& file);

// Directions of the triangle by their angle from [001] (polar, 0 to 54.74 degrees) and from
// the (010) plane towards [110] (azimuth, 0 to 45 degrees): x = sin p cos a, y = sin p sin a,
// z = cos p.
struct TriangleGrid {
  static constexpr double kStepDeg = 0.5;
  static constexpr int kPolarCount = 111;   // 0 .. 55 degrees
  static constexpr int kAzimuthCount = 91;  // 0 .. 45 degrees
  std::vector<double> mrd =
      std::vector<double>(static_cast<std::size_t>(kPolarCount) * kAzimuthCount, 0.0);

  double at(int polar, int azimuth) const {
    return mrd[static_cast<std::size_t>(polar) * kAzimuthCount + static_cast<std::size_t>(azimuth)];
  }
  double interpolate(double polarDeg, double azimuthDeg) const;
  // Inside the triangle (or on its edge): x >= y >= 0 and z >= x.
  static bool inside(double polarDeg, double azimuthDeg);
  static kernel::Vec3 direction(double polarDeg, double azimuthDeg);
};

// The crystal direction along the axis, reduced into the triangle (z >= x >= y >= 0).
kernel::Vec3 axis_in_triangle(const kernel::BungeAngles& angles, SampleAxis axis);

struct InversePoleFigure {
  SampleAxis axis = SampleAxis::RD;
  double halfwidthDeg = 0.0;
  UniaxialLoading loading = UniaxialLoading::tension;
  TexturePart choice;
  std::string file;
  TriangleGrid grid;
  double totalWeight = 0.0;
  std::size_t orientations = 0;
};

// The axis's crystal directions counted into cells about the grid's points, each with the
// weighted mean of its directions; chunks are added in their order.
class AxisCells {
 public:
  explicit AxisCells(SampleAxis axis) : axis_(axis) {}
  // One direction of the triangle (axis_in_triangle) with its weight.
  void add(const kernel::Vec3& direction, double weight);
  // A chunk of orientations in their order, their directions found on threads.
  void add(const std::vector<WeightedOrientation>& chunk, int threads);
  SampleAxis axis() const { return axis_; }
  double total_weight() const { return totalWeight_; }
  std::size_t orientations() const { return orientations_; }
  // Per cell: the weight, then the weighted sums of x, y, z.
  const std::vector<double>& sums() const { return sums_; }

 private:
  SampleAxis axis_;
  std::vector<double> sums_ = std::vector<double>(
      static_cast<std::size_t>(TriangleGrid::kPolarCount) * TriangleGrid::kAzimuthCount * 4, 0.0);
  double totalWeight_ = 0.0;
  std::size_t orientations_ = 0;
};

// The density of the counted directions, the grid points on threads.
InversePoleFigure axis_density(const AxisCells& cells, double halfwidthDeg, int threads);

// Both steps for one chunk of orientations.
InversePoleFigure inverse_pole_figure(const std::vector<WeightedOrientation>& orientations,
                                      SampleAxis axis, double halfwidthDeg, int threads);

// The density straight from the kernel sum over every orientation and its 48 equivalents.
double axis_density_exact(const std::vector<WeightedOrientation>& orientations, SampleAxis axis,
                          double halfwidthDeg, const kernel::Vec3& direction);

// The largest twinning Schmid factor (x.h)(x.u) over the twelve systems for tension along the
// unit crystal direction x, or of -(x.h)(x.u) for compression.
double largest_twin_schmid_factor(const kernel::Vec3& x, UniaxialLoading loading);

// --data: '#' header lines, then per grid point inside the triangle x y z (unit) and the
// density in MRD.
std::string ipf_data_text(const InversePoleFigure& figure);

}  // namespace texture
