// The deviator basis: three shear-like pairs and two normal differences, each of unit norm.
#include "taylor/deviator.h"

#include <cmath>

namespace taylor {
namespace {

// Lengths of the diagonal directions (1, -1, 0) and (-1, -1, 2); dividing by them gives the basis
// its unit norm.
const double kRoot2 = std::sqrt(2.0);
const double kRoot6 = std::sqrt(6.0);

}  // namespace

// A multiple of the identity gives all zeros, and the sums of mirrored entries cancel any
// antisymmetric part.
Deviator deviator_of(const kernel::Mat3& A) {
  Deviator d;
  d.c[0] = (A.at(1, 1) - A.at(2, 2)) / kRoot2;
  d.c[1] = (2.0 * A.at(3, 3) - A.at(1, 1) - A.at(2, 2)) / kRoot6;
  d.c[2] = (A.at(2, 3) + A.at(3, 2)) / kRoot2;
  d.c[3] = (A.at(1, 3) + A.at(3, 1)) / kRoot2;
  d.c[4] = (A.at(1, 2) + A.at(2, 1)) / kRoot2;
  return d;
}

// Undoes deviator_of for a symmetric traceless matrix: diag(1, -1, 0) has c[0] = sqrt 2, which
// returns 1 and -1 here.
kernel::Mat3 matrix_of(const Deviator& d) {
  kernel::Mat3 A;
  A.at(1, 1) = d.c[0] / kRoot2 - d.c[1] / kRoot6;
  A.at(2, 2) = -d.c[0] / kRoot2 - d.c[1] / kRoot6;
  A.at(3, 3) = 2.0 * d.c[1] / kRoot6;
  A.at(2, 3) = A.at(3, 2) = d.c[2] / kRoot2;
  A.at(1, 3) = A.at(3, 1) = d.c[3] / kRoot2;
  A.at(1, 2) = A.at(2, 1) = d.c[4] / kRoot2;
  return A;
}

}  // namespace taylor
