// Euler angles of a grain and its variants: the folded Bunge angles with the single-precision
// degrees factor, and the NaN of the degenerate frames.
#include "kernel/euler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/algebra.h"
#include "tests/exactness/straightforward.h"

namespace kernel {
namespace {

struct Angles {
  VariantAngles PhiT{}, phi1T{}, phi2T{};
  double Phi = 0.0, phi1 = 0.0, phi2 = 0.0;
};

Angles unrotated(Vec3 d, Vec3 n, const TwinMatrices& TW) {
  Angles a;
  straightforward::grain_and_variant_euler_angles(d, n, identity_matrix(), TW, a.PhiT, a.phi1T,
                                                  a.phi2T, a.Phi, a.phi1, a.phi2);
  return a;
}

TwinMatrices identities() {
  TwinMatrices TW;
  TW.fill(identity_matrix());
  return TW;
}

Vec3 unit(Vec3 v) {
  norm(v);
  return v;
}

constexpr double kFourPlaces = 5e-5;

TEST(Caleulerangle, CubeGrainHasPhiZeroAndNaNPhi1AndPhi2) {
  const Angles a = unrotated(Vec3{{1, 0, 0}}, Vec3{{0, 0, 1}}, identities());
  EXPECT_EQ(a.Phi, 0.0);
  EXPECT_TRUE(std::isnan(a.phi1));
  EXPECT_TRUE(std::isnan(a.phi2));
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(a.PhiT[k], 0.0);
    EXPECT_TRUE(std::isnan(a.phi1T[k]) && std::isnan(a.phi2T[k])) << "variant " << k + 1;
  }
}

TEST(Caleulerangle, BrassGrainCarriesTheSinglePrecisionDegreesFactor) {
  const Angles a = unrotated(Vec3{{1, 1, -2}}, Vec3{{1, -1, 0}}, identities());
  EXPECT_NEAR(a.Phi, 89.9998, kFourPlaces);   // K pi/2, below 90: not folded
  EXPECT_NEAR(a.phi2, 45.0003, kFourPlaces);  // 134.9997 folded
  EXPECT_NEAR(a.phi1, 54.7355, kFourPlaces);
  EXPECT_LT(a.Phi, 90.0);
}

TEST(Caleulerangle, GossPhi1DependsOnTheLastBitsOfN) {
  // Normalised once (as the grain loop holds it): w is normalised again inside and phi1 is defined.
  const Angles unitN = unrotated(Vec3{{0, 0, 1}}, unit(Vec3{{1, 1, 0}}), identities());
  EXPECT_NEAR(unitN.Phi, 89.9998, kFourPlaces);
  EXPECT_NEAR(unitN.phi1, 89.9998, kFourPlaces);
  EXPECT_NEAR(unitN.phi2, 44.9999, kFourPlaces);
  // The integer n is normalised only once: w1^2 + w2^2 is a hair below 1, sqrt of a negative.
  const Angles integerN = unrotated(Vec3{{0, 0, 1}}, Vec3{{1, 1, 0}}, identities());
  EXPECT_TRUE(std::isnan(integerN.phi1));
  EXPECT_NEAR(integerN.Phi, 89.9998, kFourPlaces);
  EXPECT_NEAR(integerN.phi2, 44.9999, kFourPlaces);
}

TEST(Caleulerangle, VariantNIsSeenThroughTheInverseOfItsOwnTwinMatrix) {
  // Variant 5 only: +30 degrees about axis 3. Its inverse turns the Brass w from -45 to -75 degrees
  // in the (1, 2) plane, giving phi2 = fold(165) = 15; the matrix itself would give 75.
  TwinMatrices TW = identities();
  const double c = std::cos(std::numbers::pi / 6.0), s = std::sin(std::numbers::pi / 6.0);
  TW[4] = Mat3{{c, -s, 0, s, c, 0, 0, 0, 1}};
  const Angles a = unrotated(Vec3{{1, 1, -2}}, Vec3{{1, -1, 0}}, TW);
  EXPECT_NEAR(a.phi2T[4], 15.0, 1e-3);
  EXPECT_NEAR(a.PhiT[4], 89.9998, kFourPlaces);
  EXPECT_NEAR(a.phi1T[4], 54.7355, kFourPlaces);  // the rotation keeps u3
  for (int k = 0; k < 12; ++k) {
    if (k == 4) continue;
    // The variants' frames are normalised once more than the grain's: equal up to the last bits.
    EXPECT_NEAR(a.PhiT[k], a.Phi, 1e-12) << "variant " << k + 1;
    EXPECT_NEAR(a.phi1T[k], a.phi1, 1e-12) << "variant " << k + 1;
    EXPECT_NEAR(a.phi2T[k], a.phi2, 1e-12) << "variant " << k + 1;
  }
}

TEST(Caleulerangle, ReadsDAndNThroughTheGrainRotation) {
  // R maps the Cube pair onto the Brass frame's u and w: the Brass angles result.
  Vec3 u = unit(Vec3{{1, 1, -2}});
  Vec3 w = unit(Vec3{{1, -1, 0}});
  Vec3 t = cross(u, w);
  // R d = u, R n = w for d = [1 0 0], n = (0 0 1): columns u, -t (any), w.
  const Mat3 R{{u.v[0], -t.v[0], w.v[0], u.v[1], -t.v[1], w.v[1], u.v[2], -t.v[2], w.v[2]}};
  Angles a;
  const Vec3 d{{1, 0, 0}}, n{{0, 0, 1}};
  straightforward::grain_and_variant_euler_angles(d, n, R, identities(), a.PhiT, a.phi1T, a.phi2T,
                                                  a.Phi, a.phi1, a.phi2);
  EXPECT_NEAR(a.Phi, 89.9998, kFourPlaces);
  EXPECT_NEAR(a.phi2, 45.0003, kFourPlaces);
  EXPECT_NEAR(a.phi1, 54.7355, kFourPlaces);
}

}  // namespace
}  // namespace kernel
