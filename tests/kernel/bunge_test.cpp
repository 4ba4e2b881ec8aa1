// Bunge angles and back: the round trip over the whole range, the two degenerate ends, and
// angles written as the ranges promise.
#include "kernel/bunge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kernel {
namespace {

void expect_same_matrix(const Mat3& a, const Mat3& b) {
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(a.a[k], b.a[k], 1e-13) << k;
}

TEST(Bunge, RoundTripThroughTheMatrix) {
  for (double phi1 = 0.0; phi1 < 360.0; phi1 += 37.5) {
    for (double Phi : {0.0, 1e-9, 0.5, 35.26, 90.0, 144.7, 179.999, 180.0}) {
      for (double phi2 = 0.0; phi2 < 360.0; phi2 += 52.5) {
        const Mat3 g = bunge_matrix({phi1, Phi, phi2});
        const BungeAngles back = bunge_angles(g);
        EXPECT_GE(back.phi1, 0.0);
        EXPECT_LT(back.phi1, 360.0);
        EXPECT_GE(back.Phi, 0.0);
        EXPECT_LE(back.Phi, 180.0);
        EXPECT_GE(back.phi2, 0.0);
        EXPECT_LT(back.phi2, 360.0);
        expect_same_matrix(bunge_matrix(back), g);
        if (Phi > 1e-6 && Phi < 180.0 - 1e-6) {
          EXPECT_NEAR(back.phi1, phi1, 1e-9);
          EXPECT_NEAR(back.Phi, Phi, 1e-9);
          EXPECT_NEAR(back.phi2, phi2, 1e-9);
        }
      }
    }
  }
}

TEST(Bunge, DegenerateEndsPutTheTurnInPhi1) {
  const BungeAngles top = bunge_angles(bunge_matrix({30.0, 0.0, 20.0}));
  EXPECT_NEAR(top.phi1, 50.0, 1e-12);
  EXPECT_EQ(top.phi2, 0.0);
  const BungeAngles bottom = bunge_angles(bunge_matrix({30.0, 180.0, 20.0}));
  EXPECT_NEAR(bottom.phi1, 10.0, 1e-12);
  EXPECT_EQ(bottom.Phi, 180.0);
  EXPECT_EQ(bottom.phi2, 0.0);
  // The identity, and a matrix a hair outside [-1, 1] on the diagonal: no NaN.
  const BungeAngles cube = bunge_angles(identity_matrix());
  EXPECT_EQ(cube.phi1, 0.0);
  EXPECT_EQ(cube.Phi, 0.0);
  const BungeAngles over = bunge_angles(Mat3{{1 + 1e-15, 0, 0, 0, 1 + 1e-15, 0, 0, 0, 1 + 1e-15}});
  EXPECT_FALSE(std::isnan(over.phi1) || std::isnan(over.Phi) || std::isnan(over.phi2));
}

TEST(Bunge, ColumnsAreTheSampleAxesInCrystalAxes) {
  // (0, 45, 0) is X(45), Goss: RD = [100], TD = [01-1]/sqrt2, ND = [011]/sqrt2.
  const double r = std::sqrt(0.5);
  expect_same_matrix(bunge_matrix({0.0, 45.0, 0.0}), Mat3{{1, 0, 0, 0, r, r, 0, -r, r}});
  // Any triple gives a proper rotation: the columns are a right-handed set.
  const Mat3 g = bunge_matrix({10.0, 20.0, 90.0});
  const double det = g.a[0] * (g.a[4] * g.a[8] - g.a[5] * g.a[7]) -
                     g.a[1] * (g.a[3] * g.a[8] - g.a[5] * g.a[6]) +
                     g.a[2] * (g.a[3] * g.a[7] - g.a[4] * g.a[6]);
  EXPECT_NEAR(det, 1.0, 1e-14);
}

}  // namespace
}  // namespace kernel
