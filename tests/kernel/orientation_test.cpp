// Orientation matrix of an ideal orientation and the unrotated grain's rotation.
#include "kernel/orientation.h"

#include <gtest/gtest.h>

#include "kernel/algebra.h"

namespace kernel {
namespace {

constexpr double kR2 = 0.7071067811865476;

TEST(Sjgmatrix, NormalisesTheCallersVectorsAndHasRowsDThenDCrossNThenN) {
  Vec3 d{{2, 0, 0}};
  Vec3 n{{0, 0, 5}};
  Mat3 G;
  orientation_matrix(d, n, G);
  EXPECT_EQ(d.v[0], 1.0);
  EXPECT_EQ(n.v[2], 1.0);
  const Mat3 expected{{1, 0, 0, 0, -1, 0, 0, 0, 1}};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(G.a[k], expected.a[k]) << "element " << k + 1;
}

TEST(Sjgmatrix, GossPairGivesALeftHandedFrame) {
  Vec3 d{{0, 0, 1}};
  Vec3 n{{1, 1, 0}};
  Mat3 G;
  orientation_matrix(d, n, G);
  // n is normalised in place, once: the caller sees the first-pass bits.
  EXPECT_EQ(n.v[0], 0.7071067811865475);
  EXPECT_EQ(n.v[1], 0.7071067811865475);
  const Mat3 expected{{0, 0, 1, -kR2, kR2, 0, kR2, kR2, 0}};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(G.a[k], expected.a[k], 1e-15) << "element " << k + 1;
  const double det = G.a[0] * (G.a[4] * G.a[8] - G.a[5] * G.a[7]) -
                     G.a[1] * (G.a[3] * G.a[8] - G.a[5] * G.a[6]) +
                     G.a[2] * (G.a[3] * G.a[7] - G.a[4] * G.a[6]);
  EXPECT_NEAR(det, -1.0, 1e-15);
}

TEST(Sjgmatrix, ForAnObliquePairReturnsTheInverseNotTheTranspose) {
  Vec3 d{{1, 0, 0}};
  Vec3 n{{1, 0, 1}};
  Mat3 G;
  orientation_matrix(d, n, G);
  // B has the columns d, t = d x n / |d x n| = (0, -1, 0), n.
  const Mat3 B{{1, 0, n.v[0], 0, -1, 0, 0, 0, n.v[2]}};
  Mat3 product = matrix_matrix(G, B);
  const Mat3 I = identity_matrix();
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(product.a[k], I.a[k], 1e-15) << "element " << k + 1;
  EXPECT_NEAR(G.at(1, 3), -1.0, 1e-15);  // the transpose would hold 0 here
}

TEST(RotOri, GivesTheIdentityAndACopyOfX) {
  Mat3 R{{9, 9, 9, 9, 9, 9, 9, 9, 9}};
  Vec3 y;
  const Vec3 x{{0.3, -2.0, 5.0}};
  identity_rotation(R, y, x);
  const Mat3 I = identity_matrix();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(R.a[k], I.a[k]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(y.v[i], x.v[i]);
}

}  // namespace
}  // namespace kernel
