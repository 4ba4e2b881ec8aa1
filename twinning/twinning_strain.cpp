// Twinning strain of a grain and of the polycrystal. The mean deformation is never formed as a
// matrix: each sample axis is deformed variant by variant, in rank order.
#include "twinning/twinning_strain.h"

#include <cmath>

#include "kernel/algebra.h"
#include "twinning/deformation.h"
#include "twinning/driving_force.h"
#include "twinning/ranking.h"
#include "twinning/twin_system.h"

namespace twinning {

void sample_axes_in_crystal(const kernel::Mat3& R, kernel::AxisTriple& P, const kernel::Mat3& G) {
  kernel::Mat3 Q = kernel::inverse(G);
  for (int k = 0; k < 3; ++k) {
    kernel::Vec3 e;
    e.v[k] = 1.0;
    kernel::Vec3 column = kernel::matrix_vector(Q, e);
    P[k] = kernel::matrix_vector(R, column);
  }
}

namespace {

// deformed_sample_axes with W_j = deformation(j), j = 0 .. m - 1. Component by component in locals,
// the inputs read before the result is stored; each component is the same sum in the same order as
// the formula.
template <class Deformation>
void deform_axes(Deformation deformation, const kernel::Mat3& Rinv, kernel::AxisTriple& F,
                 const VariantFractions& fractions, const kernel::AxisTriple& P, std::int32_t m,
                 double f, const kernel::Mat3& G) {
  const kernel::AxisTriple axes = P;
  const kernel::Mat3 back = Rinv;
  const kernel::Mat3 sample = G;
  const double untwinned = 1.0 - f;
  kernel::AxisTriple result;
  for (int k = 0; k < 3; ++k) {
    const double p1 = axes[k].v[0], p2 = axes[k].v[1], p3 = axes[k].v[2];
    double a1 = untwinned * p1;
    double a2 = untwinned * p2;
    double a3 = untwinned * p3;
    for (int j = 0; j < m; ++j) {
      const double* w = deformation(j).a;
      const double q1 = w[0] * p1 + w[1] * p2 + w[2] * p3;
      const double q2 = w[3] * p1 + w[4] * p2 + w[5] * p3;
      const double q3 = w[6] * p1 + w[7] * p2 + w[8] * p3;
      a1 = a1 + fractions[j] * q1;
      a2 = a2 + fractions[j] * q2;
      a3 = a3 + fractions[j] * q3;
    }
    kernel::Vec3 b = kernel::matrix_vector(back, kernel::Vec3{{a1, a2, a3}});
    result[k] = kernel::matrix_vector(sample, b);
  }
  F = result;
}

}  // namespace

void deformed_sample_axes(const kernel::TwinMatrices& W, const kernel::Mat3& Rinv,
                          kernel::AxisTriple& F, const VariantFractions& fractions,
                          const kernel::AxisTriple& P, std::int32_t m, double f,
                          const kernel::Mat3& G) {
  deform_axes([&W](int j) -> const kernel::Mat3& { return W[j]; }, Rinv, F, fractions, P, m, f, G);
}

void deformed_sample_axes_ranked(const kernel::TwinMatrices& table, const VariantOrder& order,
                                 const kernel::Mat3& Rinv, kernel::AxisTriple& F,
                                 const VariantFractions& fractions, const kernel::AxisTriple& P,
                                 std::int32_t m, double f, const kernel::Mat3& G) {
  deform_axes([&table, &order](int j) -> const kernel::Mat3& { return table[order[j]]; }, Rinv, F,
              fractions, P, m, f, G);
}

void add_grain_axes(kernel::AxisTriple& A, const kernel::AxisTriple& F) {
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) {
      A[k].v[i] = A[k].v[i] + F[k].v[i];
    }
  }
}

void add_weighted_grain_axes(kernel::AxisTriple& A, const kernel::AxisTriple& F, double w) {
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) {
      A[k].v[i] = A[k].v[i] + w * F[k].v[i];
    }
  }
}

void print_polycrystal_strain(const kernel::AxisTriple& A, std::int32_t N, runtime::Channel& out) {
  print_polycrystal_strain(A, static_cast<double>(N), out);
}

void print_polycrystal_strain(const kernel::AxisTriple& A, double weightSum,
                              runtime::Channel& out) {
  static const runtime::Format kAxisRecord(
      "('--------------------------------------------------',/,'net P:','[',3F12.4,']',"
      "' MAGF=',F12.4,' MAGA=',F12.4)");
  static const runtime::Format kElongationRecord(
      "('the total elongation for the polycrystal is:',F8.4)");
  for (int k = 0; k < 3; ++k) {
    const kernel::Vec3& axis = A[k];
    const double magf =
        std::sqrt(axis.v[0] * axis.v[0] + axis.v[1] * axis.v[1] + axis.v[2] * axis.v[2]);
    const double maga = weightSum;
    // True strain along sample axis k: the stretch of the mean image of the unit axis.
    const double elongation = std::log(magf / maga);
    out.write(kAxisRecord, {axis.v[0], axis.v[1], axis.v[2], magf, maga});
    out.write(kElongationRecord, {elongation});
  }
}

}  // namespace twinning
