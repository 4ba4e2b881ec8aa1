// The orientation distribution function (ODF) of weighted orientations by kernel density
// estimation on the rotation group: f(g) = sum_i w_i / W (1 / |S||T|) sum_{s, t}
// K(omega(g, s g_i t)), S the cubic crystal's 24 rotations, T the sample's (the orthorhombic
// four, or the identity alone), K the de la Vallee Poussin kernel C cos^{2 kappa}(omega / 2),
// normalised to 1 over the rotation group so that a random texture is 1 MRD.
//
// The orientations are first binned into a fine histogram (cells small against the kernel's
// half-width, each carrying its weight and the weighted mean of its orientations), reduced
// into one region of orientation space; f is then summed over the cells within the kernel's
// reach of each symmetric equivalent of g. The histogram is filled entry by entry in a fixed
// order, the entries computed anywhere: partial fills merge.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/quaternion.h"
#include "texture/density_kernel.h"
#include "texture/texture_part.h"

namespace texture {

inline constexpr double kDefaultOdfHalfwidthDeg = 10.0;
inline constexpr double kSmallestOdfHalfwidthDeg = 2.0;
inline constexpr double kLargestOdfHalfwidthDeg = 30.0;

enum class SampleSymmetry { orthorhombic, none };

// The ODF's kernel is cut where it falls below this fraction of its peak. Historical name:
// OdfKernel::kKernelCut.
inline constexpr double kOdfKernelCut = 1e-4;

// The one place of q in the histogram's region: of its equivalents s q t the one nearest to
// the identity (largest |w|), w >= 0; with the orthorhombic sample, of the four such (t^-1 e t
// keeps w) the one with x >= 0 and y >= 0.
kernel::Quaternion reduced_orientation(const kernel::Quaternion& q, SampleSymmetry symmetry);

kernel::Quaternion quaternion_of_angles(const kernel::BungeAngles& angles);

class OrientationHistogram {
 public:
  // One orientation ready to add: its cell and its reduced quaternion.
  struct Entry {
    std::size_t cell = 0;
    double weight = 0.0;
    kernel::Quaternion q;
  };

  // Cells of about cellDeg of rotation (fewer than 100 a side of the region).
  OrientationHistogram(double cellDeg, SampleSymmetry symmetry);
  // The cell size the ODF uses for a half-width.
  static double cell_for_halfwidth(double halfwidthDeg);

  Entry entry_of(const WeightedOrientation& orientation) const;  // any thread
  void add(const Entry& entry);
  void add(const OrientationHistogram& partial);  // same cells
  // The mean orientation of each cell, for the sums; call once after the last add.
  void finish();

  SampleSymmetry symmetry() const { return symmetry_; }
  double total_weight() const { return totalWeight_; }
  std::size_t orientations() const { return orientations_; }

  // sum over the cells within the kernel's reach of the 24 |T| equivalents of q of
  // weight * K, divided by W |S||T|: f at q.
  double odf_at(const OdfKernel& kernel, const kernel::Quaternion& q) const;

 private:
  struct Cell {
    double weight = 0.0;
    double w = 0.0, x = 0.0, y = 0.0, z = 0.0;  // weighted sums, then the unit mean
  };
  int side_ = 0;
  double step_ = 0.0;  // of the vector part
  SampleSymmetry symmetry_;
  std::vector<Cell> cells_;
  int low_[3] = {0, 0, 0}, high_[3] = {-1, -1, -1};  // the filled cells' box
  // Per column (x, y) the first and the last filled cell in z (first > last: none).
  std::vector<int> columnLow_, columnHigh_;
  double totalWeight_ = 0.0;
  std::size_t orientations_ = 0;
};

// f straight from the formula, every orientation against every equivalent (tests, precision).
double odf_exact(const std::vector<WeightedOrientation>& orientations, const OdfKernel& kernel,
                 SampleSymmetry symmetry, const kernel::Quaternion& g);

// phi1 runs over 0 to 90 degrees with the orthorhombic sample symmetry (the rest repeats it)
// and over 0 to 360 without it.
struct OdfSections {
  static constexpr double kStepDeg = 2.5;
  static constexpr int kSide = 37;  // 0, 2.5, ..., 90 degrees in Phi (and phi1, orthorhombic)
  int phi1Count = kSide;            // 37, or 145 for 0 .. 360 degrees
  std::vector<double> phi2;         // degrees, one per section
  std::vector<double> f;            // per section, per Phi (row), per phi1

  double phi1_span_deg() const { return (phi1Count - 1) * kStepDeg; }
  std::size_t per_section() const { return static_cast<std::size_t>(kSide) * phi1Count; }
  double at(std::size_t section, int phiIndex, int phi1Index) const {
    return f[section * per_section() + static_cast<std::size_t>(phiIndex) * phi1Count +
             static_cast<std::size_t>(phi1Index)];
  }
};

// f on the midpoint grid of the Euler box over which J is integrated: phi1 (0..90, or 0..360
// without sample symmetry) slowest, then Phi, then phi2, each over side steps of stepDeg, with
// the weight sin Phi of each point.
struct OdfBox {
  int side = 0;
  double stepDeg = 0.0;
  std::vector<double> f;
  std::vector<double> measure;
};

struct OdfEstimate {
  OdfKernel kernel;
  SampleSymmetry symmetry = SampleSymmetry::orthorhombic;
  OdfSections sections;
  double textureIndex = 0.0;  // J, the mean of f^2 over orientation space
  OdfBox box;                 // f on J's grid
  double maximum = 0.0;
  kernel::BungeAngles maximumAt;
  double totalWeight = 0.0;
  std::size_t orientations = 0;
};

// The sections and J of a filled (finished) histogram, the grid points spread over threads.
// J is the midpoint rule on a regular grid of the Euler box phi1 0..90 (0..360 without sample
// symmetry), Phi 0..90, phi2 0..90, which holds three whole copies of orientation space.
OdfEstimate estimate_odf(const OrientationHistogram& histogram, const OdfKernel& kernel,
                         const std::vector<double>& sectionsDeg, int threads);

// Adds a chunk of orientations in their order, the cells of the entries found on threads: the
// histogram is the same for every chunking and every thread count.
void add_orientations(OrientationHistogram& histogram,
                      const std::vector<WeightedOrientation>& chunk, int threads);

// The finished histogram of the orientations, in one chunk.
OrientationHistogram fill_histogram(const std::vector<WeightedOrientation>& orientations,
                                    double halfwidthDeg, SampleSymmetry symmetry, int threads);

// --data: '#' header lines (the kernel, its half-width, the part, J), then per grid point of
// the sections phi1 Phi phi2 f.
std::string odf_data_text(const OdfEstimate& estimate, const TexturePart& part,
                          const std::string& file, long long grains);

}  // namespace texture
