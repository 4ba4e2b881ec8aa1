// The run after the final "Y", straightforwardly: per pole the orientation matrix, the stress in
// the crystal frame and the twin matrices recomputed from scratch through the library's plain
// routines (ranked_twin_matrices, variant_pole_points, grain_pole_point,
// grain_and_variant_euler_angles, twin), every record rendered alone.
#include "tests/exactness/straightforward_runs.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "grains/orientation_step.h"
#include "kernel/algebra.h"
#include "kernel/euler.h"
#include "kernel/orientation.h"
#include "kernel/pole_figure.h"
#include "runtime/result_files.h"
#include "tests/exactness/straightforward.h"
#include "twinning/twin_orientation.h"
#include "twinning/twinning_strain.h"

namespace straightforward {
namespace {

using kernel::AxisTriple;
using kernel::Mat3;
using kernel::TwinMatrices;
using kernel::Vec3;
using Angles = std::array<double, 12>;

// The run walks these tables in order and appends one record per pole, so the row order here is
// the record order within each grain's block. Reordering rows changes the bytes the programs are
// compared with.
constexpr int kPoles100[6][3] = {{1, 0, 0},  {0, 1, 0},  {0, 0, 1},
                                 {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
constexpr int kPoles110[12][3] = {{1, 1, 0},   {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                  {1, 0, 1},   {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                  {0, -1, -1}, {0, 1, 1},  {0, -1, 1}, {0, 1, -1}};
// Also the table for a pole family that is neither 100 nor 110.
constexpr int kPoles111[8][3] = {{1, 1, 1},   {-1, -1, -1}, {-1, -1, 1}, {1, -1, -1},
                                 {-1, 1, -1}, {1, -1, 1},   {1, 1, -1},  {-1, 1, 1}};

// One pole record: two fields of 8 with two blanks between, 18 characters before the newline.
std::string point(double x, double y) {
  return fixed(x, 8, 4) + "  " + fixed(y, 8, 4) + "\n";
}

std::string angles(double Phi, double phi1, double phi2) {
  return fixed(Phi, 8, 4) + "  " + fixed(phi1, 8, 4) + "  " + fixed(phi2, 8, 4) + "\n";
}

// Both ends are included, and the unrounded angle is tested: 45.00001 would print as 45.0000 yet
// is left out. A NaN angle fails both comparisons, so it gives no record.
bool in_section(double phi2) {
  return phi2 >= 40.0 && phi2 <= 45.0;
}

// One grain's strain contribution: the same steps for both programs.
void add_strain(Vec3& d, Vec3& n, const Mat3& R, Vec3& y, std::int32_t code, const Mat3& T,
                const std::array<double, 12>& fractions, std::int32_t m, double f,
                AxisTriple& accumulator) {
  Mat3 G, Rinv, Ginv, partial, S;
  AxisTriple P, F;
  TwinMatrices W;
  kernel::orientation_matrix(d, n, G);
  twinning::sample_axes_in_crystal(R, P, G);
  Rinv = kernel::inverse(R);
  // Only code 2 needs the stress in the crystal frame: T is transformed with the inverse of G
  // first, then with R. For other codes T is passed on merely to fill the argument, since the
  // ranking then goes by y.
  if (code == 2) {
    Ginv = kernel::inverse(G);
    partial = kernel::similarity_matrix(Ginv, T);
    S = kernel::similarity_matrix(R, partial);
  }
  straightforward::ranked_shape_deformations(W, y, code == 2 ? S : T, code);
  twinning::deformed_sample_axes(W, Rinv, F, fractions, P, m, f, G);
  twinning::add_grain_axes(accumulator, F);
}

}  // namespace

void texpole_run(const texpole::RunSettings& s, std::map<std::string, std::string>& files,
                 std::string& report) {
  // Slot 0 is the grain and slots 1 to 12 the variants. The pointers stay valid while more names
  // are inserted because std::map does not move its elements. Creating every entry here also
  // leaves an empty text for a file that gets no record.
  std::string* pole[13];
  std::string* euler[13];
  for (int v = 0; v <= runtime::kTwinVariantCount; ++v) {
    pole[v] = &files[runtime::pole_file_name(s.poleFamily, v)];
    euler[v] = &files[runtime::euler_file_name(v)];
  }
  const int(*poles)[3] = s.poleFamily == 100   ? kPoles100
                         : s.poleFamily == 110 ? kPoles110
                                               : kPoles111;
  // Must match the row count of the table chosen above.
  const int count = s.poleFamily == 100 ? 6 : s.poleFamily == 110 ? 12 : 8;
  const bool tensor = s.loadingCode == 2;

  AxisTriple accumulator{};
  Vec3 d, n, y;
  Mat3 R, G, Ginv, S, partial;
  TwinMatrices TW;
  Angles X, Y, PhiT, phi1T, phi2T;
  // One stream serves the whole run, so it carries on from grain to grain and is not restarted.
  kernel::DrawStream stream;
  for (std::int32_t g = 1; g <= s.grainCount; ++g) {
    grains::orientation_step(stream, s, s.maxRotationAngle, g, d, n, R, y);
    for (int j = 0; j < count; ++j) {
      Vec3 p{{static_cast<double>(poles[j][0]), static_cast<double>(poles[j][1]),
              static_cast<double>(poles[j][2])}};
      // The pole routines expect a unit vector: (1, 1, 0) becomes about (0.7071, 0.7071, 0).
      kernel::norm(p);
      kernel::orientation_matrix(d, n, G);
      if (tensor) {
        Ginv = kernel::inverse(G);
        S = kernel::similarity_matrix(Ginv, s.stressTensor);
        // Grain 1 uses the stress as transformed by G alone; from grain 2 on, R is applied as
        // well.
        if (g >= 2) {
          partial = S;
          S = kernel::similarity_matrix(R, partial);
        }
      }
      // Unless the code is 2, y comes back normalised, so the next pole and the strain step start
      // from that y.
      straightforward::ranked_twin_matrices(TW, y, tensor ? S : s.stressTensor, s.loadingCode);
      straightforward::variant_pole_points(TW, p, R, G, X, Y);
      for (int v = 1; v <= 12; ++v) *pole[v] += point(X[v - 1], Y[v - 1]);
      kernel::orientation_matrix(d, n, G);
      double x, yy;
      straightforward::grain_pole_point(p, R, G, x, yy);
      *pole[0] += point(x, yy);
    }
    double Phi, phi1, phi2;
    // TW is what the last pole's pass left, so this call has to follow the pole loop.
    straightforward::grain_and_variant_euler_angles(d, n, R, TW, PhiT, phi1T, phi2T, Phi, phi1,
                                                    phi2);
    // Each variant is tested on its own phi2, so its record can appear where the grain's does not.
    // Any other setting writes no angles.
    if (s.eulerOutput == 1 || s.eulerOutput == 2) {
      const bool section = s.eulerOutput == 2;
      if (!section || in_section(phi2)) *euler[0] += angles(Phi, phi1, phi2);
      for (int v = 1; v <= 12; ++v)
        if (!section || in_section(phi2T[v - 1]))
          *euler[v] += angles(PhiT[v - 1], phi1T[v - 1], phi2T[v - 1]);
    }
    add_strain(d, n, R, y, s.loadingCode, s.stressTensor, s.volumeFractions, s.variantCount,
               s.totalFraction, accumulator);
  }

  // The summed axis length over the grain count is the mean stretch, and its logarithm the
  // elongation: length 110 for 100 grains gives ln 1.1, about 0.0953. With no grains the quotient
  // is 0/0, a NaN.
  for (int k = 0; k < 3; ++k) {
    const Vec3& a = accumulator[k];
    const double magf = std::sqrt(a.v[0] * a.v[0] + a.v[1] * a.v[1] + a.v[2] * a.v[2]);
    const double maga = static_cast<double>(s.grainCount);
    report += "--------------------------------------------------\nnet P:[" + fixed(a.v[0], 12, 4) +
              fixed(a.v[1], 12, 4) + fixed(a.v[2], 12, 4) + "] MAGF=" + fixed(magf, 12, 4) +
              " MAGA=" + fixed(maga, 12, 4) + "\n";
    report +=
        "the total elongation for the polycrystal is:" + fixed(std::log(magf / maga), 8, 4) + "\n";
  }
}

void strainsweep_run(const strainsweep::RunSettings& s, std::string& rows) {
  AxisTriple accumulator{};
  Vec3 d, n, y;
  Mat3 R;
  // Declared outside the step loop, so a new angle does not restart the draws.
  kernel::DrawStream stream;
  for (std::int32_t k = 1; k <= s.stepCount; ++k) {
    // Multiplied out rather than summed step by step, so rounding does not build up: interval 0.5
    // gives 0 for k = 1 and 1.5 for k = 4.
    const double theta = static_cast<double>(k - 1) * s.angleInterval;
    for (std::int32_t g = 1; g <= s.grainCount; ++g) {
      grains::orientation_step(stream, s, theta, g, d, n, R, y);
      add_strain(d, n, R, y, s.loadingCode, s.stressTensor, s.volumeFractions, s.variantCount,
                 s.totalFraction, accumulator);
    }
    rows += fixed(theta, 16, 9);
    for (int j = 0; j < 3; ++j) {
      const double* a = accumulator[j].v;
      const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
      rows += "  " + fixed(std::log(length / static_cast<double>(s.grainCount)), 16, 9);
    }
    rows += "\n";
    // Each row covers its own angle only; without this reset the next row would also contain this
    // one's grains.
    accumulator = AxisTriple{};
  }
}

}  // namespace straightforward
