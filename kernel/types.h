// The two value types of the geometry: a 3-vector and a 3x3 matrix of doubles.
// Mat3 is stored row by row: flat element k = 1..9 is a[k-1], row (k-1)/3+1, column (k-1)%3+1.
#pragma once

#include <array>

namespace kernel {

struct Vec3 {
  double v[3] = {0.0, 0.0, 0.0};
};

struct Mat3 {
  double a[9] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};

  // Element (i, j), both 1-based, as the formulas write it.
  double& at(int i, int j) { return a[(i - 1) * 3 + (j - 1)]; }
  double at(int i, int j) const { return a[(i - 1) * 3 + (j - 1)]; }
};

inline Mat3 identity_matrix() {
  return Mat3{{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}};
}

// Twelve matrices indexed by variant (position n = variant n, 0-based index n-1).
using TwinMatrices = std::array<Mat3, 12>;
// Three vectors, one per sample axis (index k-1 for axis k).
using AxisTriple = std::array<Vec3, 3>;

}  // namespace kernel
