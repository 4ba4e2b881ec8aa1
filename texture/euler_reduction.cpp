// The reduction into 0..90 degrees. A crystal symmetry S acts on the crystal side (S g), a
// sample two-fold axis on the sample side (g D, D = diag of +-1 with determinant 1). Both
// only permute and negate elements of g, and the box is told by signs alone: Phi <= 90 when
// g33 >= 0, phi2 in 0..90 when g13, g23 >= 0, phi1 in 0..90 when g31 >= 0 and g32 <= 0.
#include "texture/euler_reduction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/algebra.h"
#include "kernel/angles.h"

namespace texture {

namespace {

// Angles a hair outside the box from rounding still count as inside.
constexpr double kSignSlack = 1e-12;

std::array<kernel::Mat3, 24> make_cubic_rotations() {
  std::array<kernel::Mat3, 24> rotations{};
  const int permutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  const int parity[6] = {1, -1, -1, 1, 1, -1};
  int count = 0;
  for (int p = 0; p < 6; ++p) {
    for (int signs = 0; signs < 8; ++signs) {
      const int s[3] = {signs & 1 ? -1 : 1, signs & 2 ? -1 : 1, signs & 4 ? -1 : 1};
      if (parity[p] * s[0] * s[1] * s[2] != 1) continue;  // proper rotations only
      kernel::Mat3 m;
      for (int row = 0; row < 3; ++row) m.a[row * 3 + permutations[p][row]] = s[row];
      rotations[static_cast<std::size_t>(count++)] = m;
    }
  }
  return rotations;
}

}  // namespace

const std::array<kernel::Mat3, 24>& cubic_rotations() {
  static const std::array<kernel::Mat3, 24> rotations = make_cubic_rotations();
  return rotations;
}

namespace {

// Rotation r brings elements i and j of a third column to rows 1 and 2: bit 3 i + j.
std::array<unsigned, 24> make_cubic_rotation_pairs() {
  std::array<unsigned, 24> pairs{};
  const auto column_of = [](const kernel::Mat3& s, int row) {
    int column = 0;
    while (s.a[3 * row + column] == 0.0) ++column;
    return column;
  };
  for (std::size_t r = 0; r < 24; ++r) {
    const kernel::Mat3& s = cubic_rotations()[r];
    pairs[r] = 1u << (3 * column_of(s, 0) + column_of(s, 1));
  }
  return pairs;
}

const std::array<unsigned, 24>& cubic_rotation_pairs() {
  static const std::array<unsigned, 24> pairs = make_cubic_rotation_pairs();
  return pairs;
}

}  // namespace

std::vector<kernel::BungeAngles> reduced_euler_angles(const kernel::Mat3& g) {
  static constexpr double kSampleSigns[4][3] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  std::vector<kernel::BungeAngles> copies;
  for (const kernel::Mat3& s : cubic_rotations()) {
    kernel::Mat3 sg = kernel::matrix_matrix(s, g);
    for (const auto& d : kSampleSigns) {
      kernel::Mat3 h = sg;
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) h.a[row * 3 + column] *= d[column];
      }
      const double g13 = h.a[2], g23 = h.a[5], g31 = h.a[6], g32 = h.a[7], g33 = h.a[8];
      if (g33 < -kSignSlack || g13 < -kSignSlack || g23 < -kSignSlack || g31 < -kSignSlack ||
          g32 > kSignSlack) {
        continue;
      }
      kernel::BungeAngles e;
      e.Phi = std::acos(std::clamp(g33, -1.0, 1.0)) * kernel::kDegreesPerRadian;
      const double sinPhi = std::sqrt(std::max(0.0, 1.0 - g33 * g33));
      if (sinPhi < 1e-9) {
        double sum = std::atan2(h.a[1], h.a[0]) * kernel::kDegreesPerRadian;  // phi1 + phi2
        sum = std::fmod(sum - 45.0, 90.0);
        if (sum < 0.0) sum += 90.0;
        e.phi1 = sum;
        e.phi2 = 45.0;
      } else {
        e.phi1 = std::atan2(std::max(g31, 0.0), std::max(-g32, 0.0)) * kernel::kDegreesPerRadian;
        e.phi2 = std::atan2(std::max(g13, 0.0), std::max(g23, 0.0)) * kernel::kDegreesPerRadian;
      }
      // Copies on a face or at Phi = 0 come from several equivalents: keep one.
      const bool seen =
          std::any_of(copies.begin(), copies.end(), [&e](const kernel::BungeAngles& c) {
            return std::fabs(c.phi1 - e.phi1) < 1e-7 && std::fabs(c.Phi - e.Phi) < 1e-7 &&
                   std::fabs(c.phi2 - e.phi2) < 1e-7;
          });
      if (!seen) copies.push_back(e);
    }
  }
  return copies;
}

Phi2Window phi2_window(double centreDeg, double halfWidthDeg) {
  constexpr double kWidening = 0.01;
  Phi2Window window;
  window.centreDeg = centreDeg;
  window.halfWidthDeg = halfWidthDeg;
  const double low = centreDeg - halfWidthDeg - kWidening;
  const double high = centreDeg + halfWidthDeg + kWidening;
  window.lowTangent = low > 0.0 ? std::tan(low / kernel::kDegreesPerRadian) : 0.0;
  window.highTangent = high < 90.0 ? std::tan(high / kernel::kDegreesPerRadian) : -1.0;
  return window;
}

NearCopies reduced_euler_angles_near_phi2(const kernel::Mat3& g, double phi2Deg,
                                          double halfWindowDeg) {
  return reduced_euler_angles_near_phi2(g, phi2_window(phi2Deg, halfWindowDeg));
}

NearCopies reduced_euler_angles_near_phi2(const kernel::Mat3& g, const Phi2Window& window) {
  static constexpr double kSampleSigns[4][3] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  const double phi2Deg = window.centreDeg;
  const double halfWindowDeg = window.halfWidthDeg;
  // Copies further than this from the window cannot be the duplicate of one inside it.
  const double reach = halfWindowDeg + 1e-6;
  NearCopies near;
  // The pairs (g13, g23) of the copies that may be near: the elements i, j of g's third column
  // (k the third), when their angle lies within the widened window or when g33 = +-1 (Phi 0 or
  // 180, where phi2 is set to 45). Bit 3 i + j of nearPairs.
  const double column[3] = {std::fabs(g.a[2]), std::fabs(g.a[5]), std::fabs(g.a[8])};
  unsigned nearPairs = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (i == j) continue;
      const int k = 3 - i - j;
      const double x = column[i], y = column[j];
      const bool atPole = 1.0 - column[k] * column[k] < 1e-12;
      const bool inWindow =
          x >= y * window.lowTangent && (window.highTangent < 0.0 || x <= y * window.highTangent);
      if (atPole || inWindow) nearPairs |= 1u << (3 * i + j);
    }
  }
  if (nearPairs == 0) return near;
  std::array<kernel::BungeAngles, 96> candidates;  // within reach, in order: for the duplicates
  std::size_t candidateCount = 0;
  // The elements of S g that the box needs, each as matrix_matrix forms it.
  const auto element = [&g](const kernel::Mat3& s, int i, int j) {
    return s.a[3 * i] * g.a[j] + s.a[3 * i + 1] * g.a[3 + j] + s.a[3 * i + 2] * g.a[6 + j];
  };
  const std::array<unsigned, 24>& pairs = cubic_rotation_pairs();
  for (std::size_t r = 0; r < 24; ++r) {
    if ((nearPairs & pairs[r]) == 0) continue;
    const kernel::Mat3& s = cubic_rotations()[r];
    const double sg13 = element(s, 0, 2), sg23 = element(s, 1, 2), sg31 = element(s, 2, 0),
                 sg32 = element(s, 2, 1), sg33 = element(s, 2, 2);
    for (const auto& d : kSampleSigns) {
      const double g13 = sg13 * d[2], g23 = sg23 * d[2], g31 = sg31 * d[0], g32 = sg32 * d[1],
                   g33 = sg33 * d[2];
      if (g33 < -kSignSlack || g13 < -kSignSlack || g23 < -kSignSlack || g31 < -kSignSlack ||
          g32 > kSignSlack) {
        continue;
      }
      kernel::BungeAngles e;
      const double sinPhi = std::sqrt(std::max(0.0, 1.0 - g33 * g33));
      if (sinPhi < 1e-9) {
        e.phi2 = 45.0;
      } else {
        e.phi2 = std::atan2(std::max(g13, 0.0), std::max(g23, 0.0)) * kernel::kDegreesPerRadian;
      }
      if (!(std::fabs(e.phi2 - phi2Deg) <= reach)) continue;
      e.Phi = std::acos(std::clamp(g33, -1.0, 1.0)) * kernel::kDegreesPerRadian;
      if (sinPhi < 1e-9) {
        const double g11 = element(s, 0, 0) * d[0], g12 = element(s, 0, 1) * d[1];
        double sum = std::atan2(g12, g11) * kernel::kDegreesPerRadian;  // phi1 + phi2
        sum = std::fmod(sum - 45.0, 90.0);
        if (sum < 0.0) sum += 90.0;
        e.phi1 = sum;
      } else {
        e.phi1 = std::atan2(std::max(g31, 0.0), std::max(-g32, 0.0)) * kernel::kDegreesPerRadian;
      }
      const kernel::BungeAngles* end = candidates.data() + candidateCount;
      const bool seen = std::any_of(static_cast<const kernel::BungeAngles*>(candidates.data()), end,
                                    [&e](const kernel::BungeAngles& c) {
                                      return std::fabs(c.phi1 - e.phi1) < 1e-7 &&
                                             std::fabs(c.Phi - e.Phi) < 1e-7 &&
                                             std::fabs(c.phi2 - e.phi2) < 1e-7;
                                    });
      if (seen) continue;
      candidates[candidateCount++] = e;
      if (std::fabs(e.phi2 - phi2Deg) <= halfWindowDeg) near.copies[near.count++] = e;
    }
  }
  return near;
}

}  // namespace texture
