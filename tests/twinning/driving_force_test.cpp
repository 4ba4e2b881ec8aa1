// Schmid factors and resolved shear stresses of the twelve systems, and the rankings the programs
// make of them (rank_variants): the tie orders here decide which twin becomes which variant.
#include "twinning/driving_force.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "kernel/algebra.h"
#include "twinning/twin_constants.h"
#include "twinning/variant_order.h"

namespace {

const double kHigh = 2.0 / (3.0 * std::sqrt(2.0));  // 0.4714
const double kLow = 1.0 / (3.0 * std::sqrt(2.0));   // 0.2357

struct Ranked {
  std::vector<double> force_by_system;  // index k-1 for system k, before the sort
  std::vector<int> systems;             // by position after the sort
};

// The ranking as the programs make it (rank_variants), and the force of each system as the
// ranking took it: along the axis rank_variants leaves (the twelve normalisations settled) for an
// axial load, from S for code 2.
Ranked rank(kernel::Vec3 a, const kernel::Mat3& S, twinning::LoadingCode code) {
  twinning::VariantOrder order;
  twinning::rank_variants(order, a, S, code);
  const twinning::TwinConstants& c = twinning::twin_constants();
  Ranked result;
  for (int k = 0; k < 12; ++k) {
    double force = 0.0;
    if (code == twinning::kStressTensor) {
      force = twinning::resolved_shear_stress(S, c.h[k], c.u[k]);
    } else {
      force = twinning::schmid_factor(a, c.h[k], c.u[k], code);
    }
    result.force_by_system.push_back(force);
  }
  for (int n = 0; n < 12; ++n) result.systems.push_back(order[n] + 1);
  return result;
}

Ranked rank_schmid(const kernel::Vec3& a, twinning::LoadingCode code) {
  return rank(a, kernel::Mat3{}, code);
}

struct SchmidCase {
  const char* name;
  kernel::Vec3 axis;
  twinning::LoadingCode code;
  std::vector<int> high_systems;  // the four systems whose factor has magnitude kHigh
  double high_force;              // their factor; the other eight get other_force
  double other_force;
  std::vector<int> systems;  // ranking after the sort
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const SchmidCase& c, std::ostream* os) {
  *os << c.name;
}

class SchmidRanking : public testing::TestWithParam<SchmidCase> {};

TEST_P(SchmidRanking, GivesTheFactorsBitIdenticalWithinGroupsAndTheTieOrder) {
  const SchmidCase& c = GetParam();
  const Ranked r = rank_schmid(c.axis, c.code);
  int first_high = c.high_systems.front() - 1;
  int first_other = -1;
  for (int k = 0; k < 12; ++k) {
    bool high = false;
    for (int s : c.high_systems) high = high || (s == k + 1);
    if (!high && first_other < 0) first_other = k;
    SCOPED_TRACE(k + 1);
    EXPECT_NEAR(r.force_by_system[k], high ? c.high_force : c.other_force, 1e-15);
    // Ties within a group are exact, so the sort order among them is the passes' order.
    EXPECT_EQ(r.force_by_system[k], r.force_by_system[high ? first_high : first_other]);
  }
  EXPECT_EQ(r.systems, c.systems);
}

INSTANTIATE_TEST_SUITE_P(
    CubeAxes, SchmidRanking,
    testing::Values(SchmidCase{"TensionAlong001",
                               {{0, 0, 1}},
                               1,
                               {1, 5, 8, 10},
                               -kHigh,
                               kLow,
                               {12, 11, 9, 7, 6, 4, 3, 2, 10, 8, 5, 1}},
                    SchmidCase{"CompressionAlong001",
                               {{0, 0, 1}},
                               -1,
                               {1, 5, 8, 10},
                               kHigh,
                               -kLow,
                               {10, 8, 5, 1, 11, 7, 6, 12, 4, 3, 2, 9}},
                    // The loading axis of an unrotated cube-oriented grain under tension.
                    SchmidCase{"TensionAlong100",
                               {{1, 0, 0}},
                               1,
                               {3, 6, 9, 12},
                               -kHigh,
                               kLow,
                               {11, 10, 8, 7, 5, 4, 2, 1, 9, 3, 6, 12}}),
    [](const testing::TestParamInfo<SchmidCase>& c) { return std::string(c.param.name); });

TEST(Schmid, TensionAlong111) {
  const Ranked r = rank_schmid(kernel::Vec3{{1, 1, 1}}, 1);
  const double expected[12] = {0,      0,       0,       -0.1571, -0.1571, 0.3143,
                               0.3143, -0.1571, -0.1571, 0.3143,  -0.1571, -0.1571};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(r.force_by_system[k], expected[k], 1e-4) << k + 1;
  EXPECT_NEAR(r.force_by_system[5], 2.0 * std::sqrt(2.0) / 9.0, 1e-15);
  EXPECT_EQ(r.systems, (std::vector<int>{10, 7, 6, 3, 2, 1, 12, 5, 4, 9, 8, 11}));
}

TEST(Schmid, NormalisesItsVectorsInPlaceAndScalesByTheCode) {
  kernel::Vec3 a{{0.0, 0.0, 2.0}};
  kernel::Vec3 h{{1.0, 1.0, 1.0}};
  kernel::Vec3 u{{1.0, 1.0, -2.0}};
  double m = twinning::normalise_and_schmid_factor(a, h, u, 3);
  EXPECT_EQ(a.v[2], 1.0);
  EXPECT_EQ(h.v[0], 1.0 / std::sqrt(3.0));
  EXPECT_EQ(u.v[2], -2.0 / std::sqrt(6.0));
  EXPECT_NEAR(m, -3.0 * kHigh, 1e-15);

  m = twinning::normalise_and_schmid_factor(a, h, u,
                                            0);  // code 0 is taken as a factor, not rejected
  EXPECT_EQ(m, 0.0);

  kernel::Vec3 zero;
  m = twinning::normalise_and_schmid_factor(zero, h, u, 1);
  EXPECT_TRUE(std::isnan(m));
}

TEST(Strainenergy, IdentityStressGivesNoDrivingForceAndTheReversedTable) {
  const Ranked r = rank(kernel::Vec3{}, kernel::identity_matrix(), twinning::kStressTensor);
  for (double force : r.force_by_system) EXPECT_EQ(force, 0.0);
  EXPECT_EQ(r.systems, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(Strainenergy, UniaxialTensionTensorMatchesTheSchmidFactors) {
  kernel::Mat3 S;
  S.at(3, 3) = 1.0;
  const Ranked stress = rank(kernel::Vec3{}, S, twinning::kStressTensor);
  const Ranked normalise_and_schmid_factor = rank_schmid(kernel::Vec3{{0, 0, 1}}, 1);
  for (int k = 0; k < 12; ++k) {
    EXPECT_NEAR(stress.force_by_system[k], normalise_and_schmid_factor.force_by_system[k], 1e-15)
        << k + 1;
  }
}

TEST(Strainenergy, ResolvesAGeneralTensorOnThePlaneAlongTheDirection) {
  // (S h) . u for a tensor with shear components, and h, u normalised in place.
  kernel::Mat3 S{{0.3, 0.2, -0.5, 0.2, -1.0, 0.4, -0.5, 0.4, 2.0}};
  kernel::Vec3 h{{1.0, -1.0, -1.0}};
  kernel::Vec3 u{{1.0, 2.0, -1.0}};
  double F = twinning::normalise_and_resolved_shear_stress(S, h, u);
  EXPECT_NEAR(h.v[0] * h.v[0] + h.v[1] * h.v[1] + h.v[2] * h.v[2], 1.0, 1e-15);
  EXPECT_EQ(u.v[1], 2.0 / std::sqrt(6.0));
  kernel::Vec3 traction = kernel::matrix_vector(S, h);
  double expected = kernel::dot(traction, u);
  EXPECT_NEAR(F, expected, 1e-15);
  EXPECT_NE(F, 0.0);
}

}  // namespace
