// Random grain rotations: which draws they take and in which order, and the rotation they build.
#include "kernel/sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kernel/algebra.h"
#include "kernel/angles.h"
#include "tests/kernel/recorded_draws.h"

namespace kernel {
namespace {

using testing_support::first_draws;
using testing_support::stream_has_used;

bool same_bits(const Mat3& A, const Mat3& B) {
  return std::memcmp(A.a, B.a, sizeof A.a) == 0;
}

void expect_proper_rotation(const Mat3& R) {
  Mat3 Rt;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) Rt.at(i, j) = R.at(j, i);
  Mat3 product;
  product = matrix_matrix(R, Rt);
  const Mat3 I = identity_matrix();
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(product.a[k], I.a[k], 1e-14);
  const double det = R.a[0] * (R.a[4] * R.a[8] - R.a[5] * R.a[7]) -
                     R.a[1] * (R.a[3] * R.a[8] - R.a[5] * R.a[6]) +
                     R.a[2] * (R.a[3] * R.a[7] - R.a[4] * R.a[6]);
  EXPECT_NEAR(det, 1.0, 1e-14);
}

const Vec3 kX{{0.4082482904638631, 0.4082482904638631, -0.8164965809277261}};

TEST(RotRand, TakesThreeDrawsInOrder) {
  const auto draws = first_draws(5);
  DrawStream stream;
  Mat3 R;
  Vec3 y;
  random_rotation(stream, R, y, kX);
  EXPECT_TRUE(stream_has_used(stream, draws, 3));
  Mat3 expected;
  Vec3 expectedY;
  random_rotation_from_draws(expected, expectedY, kX, draws[0], draws[1], draws[2]);
  EXPECT_TRUE(same_bits(R, expected));
  Vec3 Rx;
  Rx = matrix_vector(R, kX);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(y.v[i], Rx.v[i]);
}

TEST(RotTextured, TakesFourDrawsInOrder) {
  const auto draws = first_draws(6);
  DrawStream stream;
  Mat3 R;
  Vec3 y;
  scattered_rotation(stream, R, y, kX, 30.0);
  EXPECT_TRUE(stream_has_used(stream, draws, 4));
  Mat3 expected;
  Vec3 expectedY;
  scattered_rotation_from_draws(expected, expectedY, kX, 30.0, draws[0], draws[1], draws[2],
                                draws[3]);
  EXPECT_TRUE(same_bits(R, expected));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(y.v[i], expectedY.v[i]);
}

TEST(RotTextured, ZeroAngleGivesExactlyTheIdentityAndStillDrawsFour) {
  const auto draws = first_draws(6);
  DrawStream stream;
  Mat3 R;
  Vec3 y;
  scattered_rotation(stream, R, y, kX, 0.0);
  EXPECT_TRUE(stream_has_used(stream, draws, 4));
  // Equal in value: an off-diagonal element may be a zero of either sign (theta = -0).
  const Mat3 I = identity_matrix();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(R.a[k], I.a[k]) << "element " << k + 1;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(y.v[i], kX.v[i]);
}

TEST(RotTextured, ExtremeDrawsGiveMinusAndPlusTheMaximumAngleAboutTheDrawnAxis) {
  // Axis (1, 1, 1)/sqrt3 from draws of 1. R = c I + (1 - c) e e^T - s [e x], so the trace gives
  // cos(theta) and R12 - R21 = 2 s e3 its sign; theta uses 3.14159 in single precision, not pi.
  const double e3 = 1.0 / std::sqrt(3.0);
  const double maxTheta = kPiSingle * 30.0 / 180.0;
  struct Case {
    double r4;
    double theta;
  };
  for (const Case c : {Case{0.0, -maxTheta}, Case{1.0, maxTheta}}) {
    SCOPED_TRACE(c.r4);
    Mat3 R;
    Vec3 y;
    scattered_rotation_from_draws(R, y, kX, 30.0, 1.0, 1.0, 1.0, c.r4);
    EXPECT_NEAR((R.a[0] + R.a[4] + R.a[8] - 1.0) / 2.0, std::cos(c.theta), 1e-13);
    EXPECT_NEAR((R.a[1] - R.a[3]) / (2.0 * e3), std::sin(c.theta), 1e-13);
    expect_proper_rotation(R);
  }
}

TEST(RotRand, MiddleDrawsGiveTheQuarterTurnAboutAxisOne) {
  // alpha = gamma = 0 and mu = 0: Phi is 90 degrees.
  Mat3 R;
  Vec3 y;
  random_rotation_from_draws(R, y, kX, 0.5, 0.5, 0.5);
  const Mat3 expected{{1, 0, 0, 0, 0, 1, 0, -1, 0}};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(R.a[k], expected.a[k]) << "element " << k + 1;
}

TEST(RotRand, ExtremeDrawsTurnByAQuarterOfTheSinglePrecisionFullTurn) {
  // r1 = 1: alpha = 6.283185/4, a hair below pi/2, so cos(alpha) is about 7.5e-8, not 6e-17.
  // r3 = 0: gamma = -6.283185/4. mu = 0 in both, so R31 = sin(alpha), R32 = -cos(alpha),
  // R13 = sin(gamma), R23 = cos(gamma).
  const double quarter = kFullTurnSingle / 4.0;
  Mat3 R;
  Vec3 y;
  random_rotation_from_draws(R, y, kX, 1.0, 0.5, 0.5);
  EXPECT_EQ(R.at(3, 1), std::sin(quarter));
  EXPECT_EQ(R.at(3, 2), -std::cos(quarter));
  EXPECT_LT(R.at(3, 2), -7e-8);
  random_rotation_from_draws(R, y, kX, 0.5, 0.5, 0.0);
  EXPECT_EQ(R.at(1, 3), -std::sin(quarter));
  EXPECT_EQ(R.at(2, 3), std::cos(quarter));
  EXPECT_GT(R.at(2, 3), 7e-8);
  random_rotation_from_draws(R, y, kX, 0.5, 1.0, 0.5);  // mu = 1: Phi = 0, the identity
  const Mat3 I = identity_matrix();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(R.a[k], I.a[k]) << "element " << k + 1;
}

TEST(Sampling, DrawnMatricesAreProperRotations) {
  DrawStream stream;
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    Mat3 R;
    Vec3 y;
    random_rotation(stream, R, y, kX);
    expect_proper_rotation(R);
    scattered_rotation(stream, R, y, kX, 40.0);
    expect_proper_rotation(R);
  }
}

}  // namespace
}  // namespace kernel
