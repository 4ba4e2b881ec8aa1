// Pole families and the stereographic pole-figure points of a grain and of its twelve twin
// variants. Composition rule: sample components of a grain-crystal vector v are G R^-1 v.
#include "kernel/pole_figure.h"

#include "kernel/algebra.h"
#include "kernel/bit_pattern.h"

namespace kernel {

std::span<const Vec3> pole_family(std::int32_t familyCode) {
  switch (familyCode) {
    case 100:
      return kPoles100;
    case 110:
      return kPoles110;
    case 111:
      return kPoles111;
    default:
      return {};
  }
}

void stereographic_point(const Vec3& s, double& X, double& Y) {
  // The projection centre is the opposite pole of the point's own hemisphere; the denominator
  // is chosen before the divisions (s3 + 1 or 1 - s3, as the two cases write it), so that the
  // hemisphere costs no branch. A NaN s3 takes 1 - s3.
  const double upper = s.v[2] + 1.0;
  const double lower = 1.0 - s.v[2];
  const double denominator = select_bits(s.v[2] > 0.0, upper, lower);
  X = s.v[0] / denominator;
  Y = s.v[1] / denominator;
}

void pole_point(const Mat3& A, const Vec3& p, double& X, double& Y) {
  Vec3 s = matrix_vector(A, p);
  stereographic_point(s, X, Y);
}

void grain_pole_matrix(const Mat3& Rinv, const Mat3& G, Mat3& A) {
  A = matrix_matrix(G, Rinv);
}

void twin_pole_matrix(const Mat3& Rinv, const Mat3& TW, const Mat3& G, Mat3& A) {
  Mat3 RinvTW = matrix_matrix(Rinv, TW);
  A = matrix_matrix(G, RinvTW);
}

void pole_points(const Mat3* A, std::size_t count, const Vec3& p, double* X, double* Y) {
  // s = A p with matrix_vector's sums, held in registers; stereographic_point's two quotients by
  // the one denominator as one two-lane division, each lane the same IEEE division as the scalar
  // one.
  typedef double Pair __attribute__((vector_size(16)));
  const double p1 = p.v[0], p2 = p.v[1], p3 = p.v[2];
  for (std::size_t k = 0; k < count; ++k) {
    const double* a = A[k].a;
    const double s1 = a[0] * p1 + a[1] * p2 + a[2] * p3;
    const double s2 = a[3] * p1 + a[4] * p2 + a[5] * p3;
    const double s3 = a[6] * p1 + a[7] * p2 + a[8] * p3;
    const double denominator = select_bits(s3 > 0.0, s3 + 1.0, 1.0 - s3);
    const Pair numerators = {s1, s2};
    const Pair denominators = {denominator, denominator};
    const Pair quotients = numerators / denominators;
    X[k] = quotients[0];
    Y[k] = quotients[1];
  }
}

}  // namespace kernel
