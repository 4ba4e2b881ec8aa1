// The fibres: the beta fibre's skeleton through its three components, the components marked on
// each fibre, and the beta fibre's point found at the peak of a texture of one orientation.
#include "texture/odf_fibres.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using texture::FibreKind;

TEST(OdfFibres, BetaSkeletonRunsThroughCopperSAndBrass) {
  const struct {
    double phi2, phi1, Phi;
  } knots[] = {{45.0, 90.0, 35.26}, {63.43, 58.98, 36.70}, {90.0, 35.26, 45.0}};
  for (const auto& k : knots) {
    const kernel::BungeAngles at = texture::beta_skeleton(k.phi2);
    EXPECT_NEAR(at.phi1, k.phi1, 0.01) << k.phi2;
    EXPECT_NEAR(at.Phi, k.Phi, 0.01) << k.phi2;
  }
}

TEST(OdfFibres, ComponentsOnEachFibreAreMarkedWhereTheyLie) {
  const struct {
    FibreKind kind;
    std::vector<std::pair<std::string, double>> marks;
  } cases[] = {
      {FibreKind::alpha, {{"G", 0.0}, {"B", 35.3}, {"G T2", 70.5}, {"B T2", 74.2}}},
      {FibreKind::beta, {{"Cu", 45.0}, {"S", 63.4}, {"B", 90.0}}},
      {FibreKind::tau, {{"RC", 0.0}, {"G T1", 19.5}, {"Cu", 35.3}, {"Cu T1", 74.2}, {"G", 90.0}}},
  };
  for (const auto& c : cases) {
    const std::vector<texture::FibreMark> marks = texture::fibre_marks(c.kind);
    ASSERT_EQ(marks.size(), c.marks.size()) << texture::fibre_name(c.kind);
    for (std::size_t k = 0; k < marks.size(); ++k) {
      EXPECT_EQ(marks[k].label, c.marks[k].first);
      EXPECT_NEAR(marks[k].position, c.marks[k].second, 0.06) << marks[k].label;
    }
  }
}

// One orientation off the skeleton at phi2 = 60: the beta fibre finds it there, in the window.
TEST(OdfFibres, BetaFibreFindsThePeakNearItsSkeleton) {
  const kernel::BungeAngles skeleton = texture::beta_skeleton(60.0);
  const kernel::BungeAngles peak{skeleton.phi1 - 6.0, skeleton.Phi + 4.0, 60.0};
  const texture::OrientationHistogram histogram =
      texture::fill_histogram({{1.0, peak}}, 10.0, texture::SampleSymmetry::orthorhombic, 1);
  const texture::OdfKernel kernel = texture::odf_kernel(10.0, texture::kOdfKernelCut);
  const std::vector<texture::Fibre> fibres = texture::odf_fibres(histogram, kernel, 2);
  ASSERT_EQ(fibres.size(), 3u);
  EXPECT_EQ(fibres[1].kind, FibreKind::beta);
  const texture::FibrePoint& at60 = fibres[1].points[3];
  EXPECT_EQ(at60.position, 60.0);
  EXPECT_NEAR(at60.at.phi1, peak.phi1, 0.3);
  EXPECT_NEAR(at60.at.Phi, peak.Phi, 0.3);
  EXPECT_NEAR(at60.f, histogram.odf_at(kernel, texture::quaternion_of_angles(peak)),
              0.002 * at60.f);
  EXPECT_EQ(fibres[0].points.size(), 37u);  // alpha: 0 to 90 by 2.5
}

}  // namespace
