// Quaternions of rotations: the matrix round trip and composition in the frame of
// kernel/bunge.h, and the closed-form largest cosine of the 24 cubic rotations against the
// 24 values themselves.
#include "kernel/quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "kernel/bunge.h"
#include "tests/support/random_quaternion.h"

namespace {

using kernel::Quaternion;
using test_support::random_quaternion;

TEST(Quaternion, MatrixRoundTripAndProductFollowTheMatrices) {
  std::mt19937 engine(7);
  for (int i = 0; i < 200; ++i) {
    const Quaternion p = random_quaternion(engine), q = random_quaternion(engine);
    // Going through the Bunge angles and back also checks that both headers use the same frame; a
    // transposed matrix in one of them would return the inverse rotation.
    const kernel::Mat3 g =
        kernel::bunge_matrix(kernel::bunge_angles(kernel::matrix_of_quaternion(p)));
    const Quaternion back = kernel::quaternion_of_matrix(g);
    // q and -q are the same rotation, so only the size of the cosine is compared. The next check
    // fixes which of the two is returned.
    EXPECT_NEAR(std::abs(kernel::dot4(back, p)), 1.0, 1e-12);
    EXPECT_GE(back.w, 0.0);
    // R(p) R(q) = R(p q)
    const kernel::Mat3 a = kernel::matrix_of_quaternion(p), b = kernel::matrix_of_quaternion(q);
    const kernel::Mat3 pq = kernel::matrix_of_quaternion(kernel::product(p, q));
    for (int r = 1; r <= 3; ++r) {
      for (int c = 1; c <= 3; ++c) {
        double sum = 0.0;
        for (int k = 1; k <= 3; ++k) sum += a.at(r, k) * b.at(k, c);
        EXPECT_NEAR(pq.at(r, c), sum, 1e-12);
      }
    }
  }
}

TEST(Quaternion, CubicRotationsAreTheTwentyFourSymmetriesOfTheCube) {
  const auto& rotations = kernel::cubic_rotations();
  for (std::size_t i = 0; i < rotations.size(); ++i) {
    const kernel::Mat3 m = kernel::matrix_of_quaternion(rotations[i]);
    // A symmetry of the cube permutes the axes with signs: every entry is 0 or +-1.
    for (double entry : m.a) EXPECT_NEAR(std::abs(entry) * (1.0 - std::abs(entry)), 0.0, 1e-15);
    for (std::size_t j = 0; j < i; ++j) {
      // No two entries may be the same rotation, not even with opposite signs.
      EXPECT_LT(std::abs(kernel::dot4(rotations[i], rotations[j])), 1.0 - 1e-9) << i << " " << j;
    }
  }
}

TEST(Quaternion, LargestCubicCosineIsTheLargestOfTheTwentyFour) {
  std::mt19937 engine(11);
  for (int i = 0; i < 2000; ++i) {
    const Quaternion m = random_quaternion(engine);
    double largest = 0.0;
    for (const Quaternion& s : kernel::cubic_rotations()) {
      // |w| is the cosine of half the rotation angle, so the largest one belongs to the smallest
      // angle among the equivalent rotations.
      largest = std::max(largest, std::abs(kernel::product(s, m).w));
    }
    EXPECT_NEAR(kernel::largest_cubic_cosine(m), largest, 1e-15);
  }
  // Cube against Goss: 45 degrees about [100]; the farthest cubic disorientation, 62.8.
  const Quaternion goss{std::cos(std::acos(-1.0) / 8.0), std::sin(std::acos(-1.0) / 8.0), 0, 0};
  // The half angle is pi / 8, or 22.5 degrees, which makes the full turn 45.
  EXPECT_NEAR(kernel::cubic_disorientation_deg(goss, Quaternion{}), 45.0, 1e-9);
  const double t = std::tan(std::acos(-1.0) / 8.0);
  // With t = 0.41421 the length is 1 + t*t = 1.17157, so w becomes 0.85355 and the angle 2
  // acos(0.85355) = 62.799 degrees.
  Quaternion far{1.0, t, t, t * t};
  const double length = std::sqrt(kernel::dot4(far, far));
  far = {far.w / length, far.x / length, far.y / length, far.z / length};
  EXPECT_NEAR(kernel::cubic_disorientation_deg(far, Quaternion{}), 62.799, 1e-3);
}

}  // namespace
