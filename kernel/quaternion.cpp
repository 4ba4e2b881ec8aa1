// Quaternions and the symmetry rotations. The cubic list is written out in quaternions
// (components 0, +-1, +-1/sqrt 2, +-1/2), so every rotation is exact to the last bit.
#include "kernel/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "kernel/angles.h"

namespace kernel {

// The four squared components follow from the diagonal: 4w^2 = 1 + trace, 4x^2 = 1 + r11 - r22 -
// r33, and so on. The comparisons therefore pick the component of largest size, which is at least
// 1/2 for a unit quaternion, so the divisor s = 4 * component is at least 2. A half turn about x,
// diag(1, -1, -1), has trace -1, takes the second branch with s = 4 and gives (0, 1, 0, 0).
Quaternion quaternion_of_matrix(const Mat3& r) {
  const double r11 = r.at(1, 1), r22 = r.at(2, 2), r33 = r.at(3, 3);
  const double trace = r11 + r22 + r33;
  Quaternion q;
  if (trace >= r11 && trace >= r22 && trace >= r33) {
    const double s = 2.0 * std::sqrt(1.0 + trace);
    q = {s / 4.0, (r.at(3, 2) - r.at(2, 3)) / s, (r.at(1, 3) - r.at(3, 1)) / s,
         (r.at(2, 1) - r.at(1, 2)) / s};
  } else if (r11 >= r22 && r11 >= r33) {
    const double s = 2.0 * std::sqrt(1.0 + r11 - r22 - r33);
    q = {(r.at(3, 2) - r.at(2, 3)) / s, s / 4.0, (r.at(1, 2) + r.at(2, 1)) / s,
         (r.at(1, 3) + r.at(3, 1)) / s};
  } else if (r22 >= r33) {
    const double s = 2.0 * std::sqrt(1.0 - r11 + r22 - r33);
    q = {(r.at(1, 3) - r.at(3, 1)) / s, (r.at(1, 2) + r.at(2, 1)) / s, s / 4.0,
         (r.at(2, 3) + r.at(3, 2)) / s};
  } else {
    const double s = 2.0 * std::sqrt(1.0 - r11 - r22 + r33);
    q = {(r.at(2, 1) - r.at(1, 2)) / s, (r.at(1, 3) + r.at(3, 1)) / s,
         (r.at(2, 3) + r.at(3, 2)) / s, s / 4.0};
  }
  // The last three branches make their own component positive, so w can come out negative there.
  // Negating all four keeps the rotation.
  if (q.w < 0.0) q = {-q.w, -q.x, -q.y, -q.z};
  // Rounded matrix entries leave the length slightly off 1, and the cosines below hold only for
  // unit quaternions.
  const double length = std::sqrt(dot4(q, q));
  return {q.w / length, q.x / length, q.y / length, q.z / length};
}

// Nothing is normalised here: a q of length L gives the rotation scaled by L^2, so callers pass
// unit quaternions.
Mat3 matrix_of_quaternion(const Quaternion& q) {
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  return Mat3{{w * w + x * x - y * y - z * z, 2.0 * (x * y - w * z), 2.0 * (x * z + w * y),
               2.0 * (x * y + w * z), w * w - x * x + y * y - z * z, 2.0 * (y * z - w * x),
               2.0 * (x * z - w * y), 2.0 * (y * z + w * x), w * w - x * x - y * y + z * z}};
}

// Order matters: on a column vector, product(p, q) turns by q first and then by p.
Quaternion product(const Quaternion& p, const Quaternion& q) {
  return {
      p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z, p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
      p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x, p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w};
}

// Only one of each pair q, -q is listed, so code that compares against this list must ignore the
// overall sign.
const std::array<Quaternion, 24>& cubic_rotations() {
  constexpr double r = std::numbers::sqrt2 / 2.0;
  static const std::array<Quaternion, 24> rotations = {{
      {1, 0, 0, 0},      {0, 1, 0, 0},       {0, 0, 1, 0},       {0, 0, 0, 1},
      {r, r, 0, 0},      {r, -r, 0, 0},      {r, 0, r, 0},       {r, 0, -r, 0},
      {r, 0, 0, r},      {r, 0, 0, -r},      {0, r, r, 0},       {0, r, -r, 0},
      {0, r, 0, r},      {0, r, 0, -r},      {0, 0, r, r},       {0, 0, r, -r},
      {.5, .5, .5, .5},  {.5, .5, .5, -.5},  {.5, .5, -.5, .5},  {.5, .5, -.5, -.5},
      {.5, -.5, .5, .5}, {.5, -.5, .5, -.5}, {.5, -.5, -.5, .5}, {.5, -.5, -.5, -.5},
  }};
  return rotations;
}

const std::array<Quaternion, 4>& orthorhombic_sample_rotations() {
  static const std::array<Quaternion, 4> rotations = {
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return rotations;
}

// No loop over the 24 rotations is needed: their components carry enough sign combinations that
// the best match adds absolute values. For m = (0.1, 0.7, 0.5, 0.5), a = 0.7 and b = 0.5, so pair
// is 0.849 and all is 0.9, which wins: 51.7 degrees.
double largest_cubic_cosine(const Quaternion& m) {
  // The two largest of the four absolute components by a sorting network on pairs.
  double p = std::abs(m.w), q = std::abs(m.x), r = std::abs(m.y), s = std::abs(m.z);
  if (p < q) std::swap(p, q);
  if (r < s) std::swap(r, s);
  // p >= q, r >= s: the largest is max(p, r), the second max(min(p, r), max(q, s)).
  const double a = std::max(p, r);
  const double b = std::max(std::min(p, r), std::max(q, s));
  const double pair = (a + b) * (std::numbers::sqrt2 / 2.0);
  const double all = (p + q + r + s) / 2.0;
  return std::max({a, pair, all});
}

double cubic_disorientation_deg(const Quaternion& p, const Quaternion& q) {
  // Rounding can push the cosine just above 1, where acos would return NaN.
  const double c = std::min(largest_cubic_cosine(product(p, conjugate(q))), 1.0);
  return 2.0 * std::acos(c) * kDegreesPerRadian;
}

}  // namespace kernel
