// Pole families and the stereographic pole-figure points of a grain and of its twelve twin
// variants. Composition rule: sample components of a grain-crystal vector v are G R^-1 v.
#include "kernel/pole_figure.h"

#include "kernel/algebra.h"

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

void tdttd(const Vec3& s, double& X, double& Y) {
  if (s.v[2] > 0.0) {
    X = s.v[0] / (s.v[2] + 1.0);
    Y = s.v[1] / (s.v[2] + 1.0);
  } else {
    X = s.v[0] / (1.0 - s.v[2]);
    Y = s.v[1] / (1.0 - s.v[2]);
  }
}

void mpog2(const Vec3& p, const Mat3& R, const Mat3& G, double& X, double& Y) {
  Mat3 Rinv;
  inverse(R, Rinv);
  Mat3 A;
  matrix_matrix(G, Rinv, A);
  Vec3 s;
  matrix_vector(A, p, s);
  tdttd(s, X, Y);
}

void tpog2(const TwinMatrices& TW, const Vec3& p, const Mat3& R, const Mat3& G,
           std::array<double, 12>& X, std::array<double, 12>& Y) {
  Mat3 Rinv;
  inverse(R, Rinv);
  for (std::size_t k = 0; k < TW.size(); ++k) {
    Mat3 RinvTW;
    matrix_matrix(Rinv, TW[k], RinvTW);
    Mat3 A;
    matrix_matrix(G, RinvTW, A);
    Vec3 s;
    matrix_vector(A, p, s);
    tdttd(s, X[k], Y[k]);
  }
}

}  // namespace kernel
