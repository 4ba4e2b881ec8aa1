// Symmetric traceless tensors as 5-vectors in an orthonormal basis, so that the double
// contraction A:B of two deviators is the dot product of their vectors:
//   c1 = (A11 - A22) / sqrt 2, c2 = (2 A33 - A11 - A22) / sqrt 6,
//   c3 = sqrt 2 A23, c4 = sqrt 2 A13, c5 = sqrt 2 A12.
#pragma once

#include "kernel/types.h"

namespace taylor {

struct Deviator {
  double c[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
};

// The vector of the deviatoric part of the symmetric part of A.
Deviator deviator_of(const kernel::Mat3& A);
// The symmetric traceless matrix of the vector.
kernel::Mat3 matrix_of(const Deviator& d);

inline double dot5(const Deviator& a, const Deviator& b) {
  return a.c[0] * b.c[0] + a.c[1] * b.c[1] + a.c[2] * b.c[2] + a.c[3] * b.c[3] + a.c[4] * b.c[4];
}

}  // namespace taylor
