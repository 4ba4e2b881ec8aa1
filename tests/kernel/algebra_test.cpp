// Vector and matrix algebra: the row-by-row storage, the operand order, and the last bits of norm.
#include "kernel/algebra.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kernel {
namespace {

// A tolerance of 0.0 asks for equal values, though 0.0 and -0.0 still agree. Elements are reported
// from 1, row by row.
void expect_matrix_near(const Mat3& actual, const Mat3& expected, double tolerance) {
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(actual.a[k], expected.a[k], tolerance) << "element " << k + 1;
}

TEST(Algebra, MatrixVectorReadsTheMatrixRowByRow) {
  const Mat3 A{{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  // The first unit vector picks out column 1, here 1, 4, 7; a matrix read column by column would
  // give 1, 2, 3.
  Vec3 y = matrix_vector(A, Vec3{{1, 0, 0}});
  EXPECT_EQ(y.v[0], 1.0);
  EXPECT_EQ(y.v[1], 4.0);
  EXPECT_EQ(y.v[2], 7.0);
  // Row 1 gives 1 - 2 + 6 = 5, row 2 gives 4 - 5 + 12 = 11, row 3 gives 7 - 8 + 18 = 17.
  y = matrix_vector(A, Vec3{{1, -1, 2}});
  EXPECT_EQ(y.v[0], 5.0);
  EXPECT_EQ(y.v[1], 11.0);
  EXPECT_EQ(y.v[2], 17.0);
}

TEST(Algebra, MatrixMatrixPutsTheFirstOperandOnTheLeft) {
  const Mat3 about3{{0, -1, 0, 1, 0, 0, 0, 0, 1}};  // +90 degrees about axis 3
  const Mat3 about1{{1, 0, 0, 0, 0, -1, 0, 1, 0}};  // +90 degrees about axis 1
  Mat3 D = matrix_matrix(about3, about1);
  expect_matrix_near(D, Mat3{{0, 0, 1, 1, 0, 0, 0, 1, 0}}, 0.0);
  D = matrix_matrix(about1, about3);
  expect_matrix_near(D, Mat3{{0, -1, 0, 0, 0, -1, 1, 0, 0}}, 0.0);
}

TEST(Algebra, InverseIsTheFullAdjugateOverTheDeterminant) {
  // The determinant is -1, so an adjugate left undivided would come out with every sign reversed.
  Mat3 B = inverse(Mat3{{1, 0, 0, 0, -1, 0, 0, 0, 1}});
  expect_matrix_near(B, Mat3{{1, 0, 0, 0, -1, 0, 0, 0, 1}}, 0.0);

  // Not orthogonal (det 5): every cofactor shows in A A^-1 = I.
  const Mat3 A{{2, 1, 0, 0, 1, 3, 1, 0, 1}};
  B = inverse(A);
  Mat3 product = matrix_matrix(A, B);
  expect_matrix_near(product, identity_matrix(), 1e-15);
}

TEST(Algebra, SimilarityMatrixExpressesTheTensorInTheNewFrame) {
  const Mat3 P{{0, -1, 0, 1, 0, 0, 0, 0, 1}};  // +90 degrees about axis 3
  Mat3 S = similarity_matrix(P, Mat3{{1, 0, 0, 0, 2, 0, 0, 0, 3}});
  expect_matrix_near(S, Mat3{{2, 0, 0, 0, 1, 0, 0, 0, 3}}, 0.0);  // P M P^T swaps axes 1 and 2
}

TEST(Algebra, NormDividesByTheLength) {
  Vec3 v{{3.0, 0.0, 4.0}};
  norm(v);
  // Exact because 3 / 5 is rounded once; multiplying by a rounded 1 / 5 would give
  // 0.6000000000000001.
  EXPECT_EQ(v.v[0], 0.6);
  EXPECT_EQ(v.v[1], 0.0);
  EXPECT_EQ(v.v[2], 0.8);

  // A zero vector is not caught: 0 / 0 leaves NaN in every component, so callers must pass a
  // non-zero one.
  Vec3 zero;
  norm(zero);
  for (double c : zero.v) EXPECT_TRUE(std::isnan(c));
}

TEST(Algebra, NormIsNotIdempotentToTheLastBit) {
  Vec3 v{{1.0, 1.0, 0.0}};
  norm(v);
  EXPECT_EQ(v.v[0], 0.7071067811865475);
  norm(v);
  EXPECT_EQ(v.v[0], 0.7071067811865476);
  EXPECT_EQ(v.v[1], 0.7071067811865476);
  norm(v);
  EXPECT_EQ(v.v[0], 0.7071067811865476);
}

TEST(Algebra, CrossIsRightHanded) {
  Vec3 w = cross(Vec3{{1, 0, 0}}, Vec3{{0, 0, 1}});
  EXPECT_EQ(w.v[0], 0.0);
  EXPECT_EQ(w.v[1], -1.0);
  EXPECT_EQ(w.v[2], 0.0);
  // 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
  w = cross(Vec3{{1, 2, 3}}, Vec3{{4, 5, 6}});
  EXPECT_EQ(w.v[0], -3.0);
  EXPECT_EQ(w.v[1], 6.0);
  EXPECT_EQ(w.v[2], -3.0);
}

}  // namespace
}  // namespace kernel
