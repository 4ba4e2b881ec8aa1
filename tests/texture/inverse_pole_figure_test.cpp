// The inverse pole figure: 1 MRD for a random texture, the grid against the kernel summed
// directly, Goss's RD at [001], and the twinning Schmid factor at the corners.
#include "texture/inverse_pole_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kernel/bunge.h"
#include "orientation_fixtures.h"

namespace {

using texture::SampleAxis;
using texture::TriangleGrid;
using texture::UniaxialLoading;

// A null centre selects random orientations and leaves scatterDeg unused; otherwise each
// orientation lies within scatterDeg of *centre. The engine is seeded afresh with 31 on each call,
// so a test sees the same set on every run. All weights are 1.
std::vector<texture::WeightedOrientation> orientations_about(const kernel::Mat3* centre,
                                                             double scatterDeg, int count) {
  std::mt19937 engine(31);
  std::vector<texture::WeightedOrientation> out;
  for (int i = 0; i < count; ++i) {
    const kernel::Mat3 g = centre ? twinplot_test::scattered(*centre, scatterDeg, engine)
                                  : twinplot_test::random_orientation(engine);
    out.push_back({1.0, kernel::bunge_angles(g)});
  }
  return out;
}

// Sampling noise is what the 0.12 has to cover: 50000 orientations give a density near 1, not
// exactly 1. Fewer orientations would need a wider tolerance.
TEST(InversePoleFigure, RandomTextureIsOneMrd) {
  const auto figure =
      texture::inverse_pole_figure(orientations_about(nullptr, 0, 50000), SampleAxis::TD, 7.5, 4);
  for (int p = 0; p < TriangleGrid::kPolarCount; ++p) {
    for (int a = 0; a < TriangleGrid::kAzimuthCount; ++a) {
      // The grid is a rectangle of polar and azimuth indices at 0.5 degree steps, but only the
      // points inside the triangle are tested.
      if (!TriangleGrid::inside(p * 0.5, a * 0.5)) continue;
      ASSERT_NEAR(figure.grid.at(p, a), 1.0, 0.12) << p << " " << a;
    }
  }
}

// Goss here has d = [001] along RD, so RD lies at polar angle 0 in crystal axes and the scatter of
// up to 10 degrees spreads the peak about it.
TEST(InversePoleFigure, GossRdPeaksAtZeroZeroOneAndAgreesWithTheDirectSum) {
  const kernel::Mat3 goss = twinplot_test::ideal_orientation({{0, 0, 1}}, {{1, 1, 0}});
  const auto orientations = orientations_about(&goss, 10.0, 2000);
  const auto figure = texture::inverse_pole_figure(orientations, SampleAxis::RD, 7.5, 4);
  double peak = 0.0, worst = 0.0;
  int peakPolar = -1;
  for (int p = 0; p < TriangleGrid::kPolarCount; ++p) {
    // The azimuth goes by 5 indices, 2.5 degrees, while the polar index takes every step so that
    // the peak's polar angle is resolved to 0.5 degrees.
    for (int a = 0; a < TriangleGrid::kAzimuthCount; a += 5) {
      if (!TriangleGrid::inside(p * 0.5, a * 0.5)) continue;
      if (figure.grid.at(p, a) > peak) {
        peak = figure.grid.at(p, a);
        peakPolar = p;
      }
      // The direct sum over 2000 orientations is costly, so it is taken only at every fifth polar
      // index, again 2.5 degrees apart.
      if (p % 5 == 0) {
        const double exact = texture::axis_density_exact(orientations, SampleAxis::RD, 7.5,
                                                         TriangleGrid::direction(p * 0.5, a * 0.5));
        worst = std::max(worst, std::abs(exact - figure.grid.at(p, a)));
      }
    }
  }
  EXPECT_LE(peakPolar * 0.5, 2.0);
  // This also guards the check above: had no point exceeded 0, peakPolar would still be -1 and
  // -0.5 <= 2.0 would pass.
  EXPECT_GT(peak, 10.0);
  // The error is measured against the peak, not the local density, which may be close to zero far
  // from [001].
  EXPECT_LT(worst, 0.02 * peak);
}

TEST(InversePoleFigure, TwinningSchmidFactorAtTheCorners) {
  const kernel::Vec3 corner001{{0, 0, 1}};
  const double r = 1.0 / std::sqrt(3.0);
  const kernel::Vec3 corner111{{r, r, r}};
  // [001]: 1 / sqrt 18 in tension, 2 / sqrt 18 in compression; [111] the reverse, with the
  // factor 2/3: fcc crystals twin in <111> tension and <001> compression.
  EXPECT_NEAR(texture::largest_twin_schmid_factor(corner001, UniaxialLoading::tension),
              1.0 / std::sqrt(18.0), 1e-12);
  EXPECT_NEAR(texture::largest_twin_schmid_factor(corner001, UniaxialLoading::compression),
              2.0 / std::sqrt(18.0), 1e-12);
  // Twinning shear works in one sense only, so reversing the load picks another system. For the
  // plane normal (-1 1 1) and direction [2 1 1], the load [111] gives 1/3 times 4 / sqrt 18, or
  // 0.314; the direction [1 2 -1] gives half of that with the opposite role, 0.157.
  EXPECT_NEAR(texture::largest_twin_schmid_factor(corner111, UniaxialLoading::tension),
              4.0 / (3.0 * std::sqrt(18.0)), 1e-12);
  EXPECT_NEAR(texture::largest_twin_schmid_factor(corner111, UniaxialLoading::compression),
              2.0 / (3.0 * std::sqrt(18.0)), 1e-12);
}

}  // namespace
