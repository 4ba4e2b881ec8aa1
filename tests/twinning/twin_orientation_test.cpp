// Twin matrices: each is the mirror in its twin plane, and ranked_twin_matrices returns them in
// rank order.
#include "twinning/twin_orientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kernel/algebra.h"
#include "tests/exactness/straightforward.h"
#include "twinning/twin_system.h"

namespace {

constexpr double kUlps = 4e-16;  // a few units in the last place of elements of size <= 1

// The reference mirrors in table order, T[k] for system k + 1. The rank-order tests compare
// against them bit for bit, so they have to come from twin_mirror itself and not from the closed
// formula, which agrees only to rounding.
kernel::TwinMatrices table_mirrors() {
  twinning::TwinSystemTable systems;
  twinning::build_twin_systems(systems);
  twinning::TwinFrameTable frames;
  twinning::build_twin_frames(frames);
  kernel::TwinMatrices T;
  for (int k = 0; k < 12; ++k) {
    twinning::twin_mirror(T[k], systems[k].h, frames[k].hneg, systems[k].u, frames[k].t);
  }
  return T;
}

// Cofactor expansion along the first row of a row-major matrix. The sign matters: a half turn
// about an axis also squares to the identity, but has determinant +1 where a mirror has -1.
double det(const kernel::Mat3& A) {
  return A.a[0] * (A.a[4] * A.a[8] - A.a[5] * A.a[7]) -
         A.a[1] * (A.a[3] * A.a[8] - A.a[5] * A.a[6]) +
         A.a[2] * (A.a[3] * A.a[7] - A.a[4] * A.a[6]);
}

// Stricter than comparing elements with ==: 0 and -0 count as different here.
bool same_bits(const kernel::Mat3& A, const kernel::Mat3& B) {
  return std::memcmp(A.a, B.a, sizeof A.a) == 0;
}

TEST(TwinFrames, AreTheNegatedNormalAndAnInPlaneVectorNormalToTheShear) {
  twinning::TwinSystemTable systems;
  twinning::build_twin_systems(systems);
  twinning::TwinFrameTable frames;
  twinning::build_twin_frames(frames);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k + 1);
    // The starting values would each fail the check below, so only computed products can pass.
    double th = 1.0, tu = 1.0, tt = 0.0;
    th = kernel::dot(frames[k].t, systems[k].h);
    tu = kernel::dot(frames[k].t, systems[k].u);
    tt = kernel::dot(frames[k].t, frames[k].t);
    EXPECT_NEAR(th, 0.0, 1e-15);
    EXPECT_NEAR(tu, 0.0, 1e-15);
    EXPECT_NEAR(tt, 1.0, 1e-15);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frames[k].hneg.v[i], -systems[k].h.v[i]);
  }
}

TEST(Mjtmatrix, IsTheMirrorInTheTwinPlaneForEverySystem) {
  twinning::TwinSystemTable systems;
  twinning::build_twin_systems(systems);
  const kernel::TwinMatrices T = table_mirrors();
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k + 1);
    const kernel::Vec3& h = systems[k].h;
    kernel::Mat3 square = kernel::matrix_matrix(T[k], T[k]);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const double delta = (i == j) ? 1.0 : 0.0;
        // The mirror is I - 2 h h^T. For system 1, h = (1 1 1)/sqrt(3), so the diagonal is 1 - 2/3
        // = 1/3 and every other element is -2/3.
        EXPECT_NEAR(T[k].a[3 * i + j], delta - 2.0 * h.v[i] * h.v[j], kUlps);
        EXPECT_NEAR(square.a[3 * i + j], delta, 2 * kUlps);
        // The three systems of a plane share the mirror to the last few bits.
        EXPECT_NEAR(T[k].a[3 * i + j], T[3 * (k / 3)].a[3 * i + j], kUlps);
      }
    }
    EXPECT_NEAR(det(T[k]), -1.0, 2 * kUlps);
  }
}

// A half turn about the shear direction would pass this test too; the determinant check above is
// what excludes it.
TEST(Mjtmatrix, SystemOneReversesItsNormalAndKeepsItsShearDirection) {
  twinning::TwinSystemTable systems;
  twinning::build_twin_systems(systems);
  const kernel::TwinMatrices T = table_mirrors();
  kernel::Vec3 th, tu;
  th = kernel::matrix_vector(T[0], systems[0].h);
  tu = kernel::matrix_vector(T[0], systems[0].u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(th.v[i], -systems[0].h.v[i], kUlps);
    EXPECT_NEAR(tu.v[i], systems[0].u.v[i], kUlps);
  }
}

// Position n of ranked_twin_matrices's result must be, bit for bit, the mirror of the system ranked
// n-th.
void expect_rank_order(const kernel::TwinMatrices& twins, const std::vector<int>& systems) {
  const kernel::TwinMatrices T = table_mirrors();
  // The list holds system numbers from 1, T counts from 0. A tolerance would not do here: the
  // three systems of a plane have mirrors within kUlps of each other, so a swap among them could
  // go unnoticed.
  for (int n = 0; n < 12; ++n) {
    EXPECT_TRUE(same_bits(twins[n], T[systems[n] - 1]))
        << "position " << n + 1 << " should hold the twin of system " << systems[n];
  }
}

// The eight systems tied at the higher Schmid factor come first, in the order the sort passes
// leave them, then the four at the lower one. The axis of length 2 comes back as a unit vector.
TEST(Mjtmall, TensionAlong001GivesTheMirrorsInRankOrderAndNormalisesTheAxis) {
  kernel::TwinMatrices twins;
  kernel::Vec3 a{{0.0, 0.0, 2.0}};
  straightforward::ranked_twin_matrices(twins, a, kernel::Mat3{}, 1);
  expect_rank_order(twins, {12, 11, 9, 7, 6, 4, 3, 2, 10, 8, 5, 1});
  EXPECT_EQ(a.v[2], 1.0);
}

TEST(Mjtmall, IdentityStressRanksAllSystemsEqualAndLeavesTheAxis) {
  kernel::TwinMatrices twins;
  kernel::Vec3 a{{0.0, 3.0, 4.0}};
  straightforward::ranked_twin_matrices(twins, a, kernel::identity_matrix(),
                                        twinning::kStressTensor);
  expect_rank_order(twins, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_EQ(a.v[0], 0.0);
  EXPECT_EQ(a.v[1], 3.0);
  EXPECT_EQ(a.v[2], 4.0);
}

// Normalising a zero vector divides 0 by 0. Comparisons with the resulting NaN are false, so the
// sort exchanges nothing and the table order stays.
TEST(Mjtmall, ZeroLoadingAxisGivesNaNForcesAndTheTableOrder) {
  kernel::TwinMatrices twins;
  kernel::Vec3 a;
  straightforward::ranked_twin_matrices(twins, a, kernel::Mat3{}, -1);
  expect_rank_order(twins, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_TRUE(std::isnan(a.v[0]));
}

}  // namespace
