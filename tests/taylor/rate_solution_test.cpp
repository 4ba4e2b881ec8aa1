// The solve per grain: its rates reproduce D from any start, the twin systems shear only in
// their twinning sense, and the lattice turn is an exact rotation.
#include "taylor/rate_solution.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kernel/algebra.h"
#include "kernel/bunge.h"
#include "taylor/grain_step.h"
#include "taylor/lattice_rotation.h"
#include "taylor/loading.h"

namespace taylor {
namespace {

Deviator rate_sum(const RateSolution& solution) {
  const ShearSystems& systems = shear_systems();
  Deviator sum;
  for (int k = 0; k < kSlipSystemCount; ++k) {
    for (int i = 0; i < 5; ++i) sum.c[i] += solution.slip[k] * systems.slip[k].schmid.c[i];
  }
  for (int k = 0; k < kTwinSystemCount; ++k) {
    for (int i = 0; i < 5; ++i) sum.c[i] += solution.twin[k] * systems.twin[k].schmid.c[i];
  }
  return sum;
}

Deviator crystal_rate(const kernel::BungeAngles& angles, Loading loading) {
  const kernel::Mat3 g = kernel::bunge_matrix(angles);
  const kernel::Mat3 gt{{g.a[0], g.a[3], g.a[6], g.a[1], g.a[4], g.a[7], g.a[2], g.a[5], g.a[8]}};
  return deviator_of(
      kernel::matrix_matrix(kernel::matrix_matrix(g, velocity_gradient(loading).D), gt));
}

struct Case {
  kernel::BungeAngles angles;
  Loading loading;
  double exponent;
  bool twins;
};

TEST(RateSolution, RatesReproduceTheStrainRateFromAnyStart) {
  const Case cases[] = {
      {{0, 0, 0}, Loading::tension, 20, false},  // [001]: eight systems at one stress
      {{10, 40, 70}, Loading::plane_strain, 20, true},   {{123, 77, 15}, Loading::shear, 100, true},
      {{200, 20, 300}, Loading::compression, 1, true},  // linear
      {{45, 54.7356, 45}, Loading::tension, 200, false},
  };
  for (const Case& c : cases) {
    const Deviator D = crystal_rate(c.angles, c.loading);
    RateLaw law;
    law.exponent = c.exponent;
    const RateSolution cold = solve_rates(D, law, c.twins, nullptr);
    const Deviator sum = rate_sum(cold);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(sum.c[i], D.c[i], 1e-9) << c.angles.phi1;
    // A far start (the stress of another grain, ten times too large) ends at the same rates.
    Deviator far;
    for (int i = 0; i < 5; ++i) far.c[i] = 10.0 * (i % 2 == 0 ? 1.0 : -1.0);
    const RateSolution warm = solve_rates(D, law, c.twins, &far);
    for (int k = 0; k < kSlipSystemCount; ++k) EXPECT_NEAR(warm.slip[k], cold.slip[k], 1e-7);
  }
}

TEST(RateSolution, TwinsShearOnlyInTheirTwinningSense) {
  // Along the shear of twin system 1 a positive strain rate twins on it; the opposite one
  // (the antitwinning sense) gives it no shear, and the slip systems carry all of it.
  const ShearSystem& first = shear_systems().twin[0];
  RateLaw law;
  Deviator along = first.schmid, against;
  for (int i = 0; i < 5; ++i) against.c[i] = -along.c[i];
  const RateSolution twinning = solve_rates(along, law, true, nullptr);
  const RateSolution antitwinning = solve_rates(against, law, true, nullptr);
  EXPECT_GT(twinning.twin[0], 0.1);
  EXPECT_EQ(antitwinning.twin[0], 0.0);
  for (double rate : twinning.twin) EXPECT_GE(rate, 0.0);
  for (double rate : antitwinning.twin) EXPECT_GE(rate, 0.0);
  // A critical stress of twinning far above that of slip leaves twinning idle.
  law.twinRatio = 3.0;
  EXPECT_LT(solve_rates(along, law, true, nullptr).twin[0], 1e-6);
}

TEST(LatticeRotation, ExactRotationIsARotationOfTheGivenAngle) {
  const kernel::Vec3 w{{0.0, 0.0, 2.0}};
  const kernel::Mat3 R = exact_rotation(w, std::acos(-1.0) / 4.0);  // 90 degrees about z
  EXPECT_NEAR(R.at(1, 1), 0.0, 1e-15);
  EXPECT_NEAR(R.at(2, 1), 1.0, 1e-15);  // x turns to y, right-handed
  EXPECT_NEAR(R.at(1, 2), -1.0, 1e-15);
  // Small angles take the series; a thousand steps stay orthonormal to rounding (no drift of
  // the order of the step, as a first-order update g + dt W g would have).
  kernel::Mat3 g = kernel::bunge_matrix({30, 40, 50});
  for (int k = 0; k < 1000; ++k) g = turned_orientation(g, kernel::Vec3{{0.3, -0.2, 0.1}}, 1e-5);
  const kernel::Mat3 ggt = kernel::matrix_matrix(
      g, kernel::Mat3{{g.a[0], g.a[3], g.a[6], g.a[1], g.a[4], g.a[7], g.a[2], g.a[5], g.a[8]}});
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(ggt.at(i, j), i == j ? 1.0 : 0.0, 1e-12);
  }
}

TEST(GrainStep, TwinVolumeIsTheTwinShearOverS) {
  GrainState grain;
  grain.g = kernel::bunge_matrix({10, 40, 70});
  ModelSettings settings;
  settings.loading = velocity_gradient(Loading::plane_strain);
  const GrainRates rates = grain_rates(grain, settings);
  ASSERT_GT(rates.twinActivity, 0.0);
  const double shear = apply_step(grain, rates, settings, 0.01);
  EXPECT_DOUBLE_EQ(shear, rates.twinActivity * 0.01);
  EXPECT_NEAR(grain.twinTotal, shear * std::sqrt(2.0), 1e-15);
  // A grain near whole twin fills up to 1 exactly and twins no more.
  grain.twinTotal = 1.0 - 1e-6;
  apply_step(grain, grain_rates(grain, settings), settings, 0.01);
  EXPECT_EQ(grain.twinTotal, 1.0);
  EXPECT_FALSE(twins_active(grain, settings));
  EXPECT_EQ(grain_rates(grain, settings).twinActivity, 0.0);
}

}  // namespace
}  // namespace taylor
